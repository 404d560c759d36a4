#!/usr/bin/env bash
# Installs what is missing, builds Lanterna and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lanterna lanterna-convert
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/release/app/lanterna, but there is no display to show it on." >&2
  echo "Start it from a desktop session (or with DISPLAY set), or convert from the" >&2
  echo "command line: build/release/cli/lanterna-convert --help" >&2
  exit 1
fi
exec build/release/app/lanterna "$@"
