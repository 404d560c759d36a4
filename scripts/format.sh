#!/usr/bin/env bash
# Formats every C++ file of the project with the house format (.clang-format).
#   scripts/format.sh           rewrites the files
#   scripts/format.sh --check   changes nothing; fails and names the files
#                               that differ (CI runs this)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || scripts/install-deps.sh
list=$(scripts/cpp-files.sh)
mapfile -t files <<<"$list"
if [ "${1:-}" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
  done
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'FAILED: not in the house format (run scripts/format.sh):\n' >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "Every C++ file is in the house format (${#files[@]} files)."
else
  clang-format -i "${files[@]}"
fi
