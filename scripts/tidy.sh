#!/usr/bin/env bash
# Runs clang-tidy with the project's checks (.clang-tidy) over the sources of
# the release build: scripts/tidy.sh [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-tidy >/dev/null || scripts/install-deps.sh
[ -f build/release/compile_commands.json ] || cmake --preset release >/dev/null
if [ $# -eq 0 ]; then
  list=$(scripts/cpp-files.sh | grep -E '\.cpp$' | grep -v -E '^(tests|bench|fuzz)/')
  mapfile -t files <<<"$list"
  set -- "${files[@]}"
fi
clang-tidy -p build/release --quiet "$@"
