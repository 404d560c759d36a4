#!/usr/bin/env bash
# Installs what is missing to build and run Lanterna (no test toolchain),
# builds the two programs into build/run/ and starts the window. Without a
# display it only builds, says how to start the window later, and exits 0:
# nothing failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# The "run" preset builds neither tests nor benchmarks, so it needs no
# GoogleTest nor benchmark library.
cmake --preset run >/dev/null
cmake --build --preset run --target lanterna lanterna-convert
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/run/app/lanterna and build/run/cli/lanterna-convert."
  echo "There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the"
  echo "window was not started. Start it later from a desktop session with"
  echo "  build/run/app/lanterna"
  echo "or convert from the command line: build/run/cli/lanterna-convert --help"
  exit 0
fi
exec build/run/app/lanterna "$@"
