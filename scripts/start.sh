#!/usr/bin/env bash
# Installs what is missing to build and run Lanterna (no test toolchain),
# builds the two programs into build/run/ and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# The "run" preset builds neither tests nor benchmarks, so it needs no
# GoogleTest nor benchmark library.
cmake --preset run >/dev/null
cmake --build --preset run --target lanterna lanterna-convert
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Built build/run/app/lanterna, but there is no display to show it on." >&2
  echo "Start it from a desktop session (or with DISPLAY set), or convert from the" >&2
  echo "command line: build/run/cli/lanterna-convert --help" >&2
  exit 1
fi
exec build/run/app/lanterna "$@"
