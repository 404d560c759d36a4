#!/usr/bin/env bash
# Installs what is missing, builds Lanterna and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# Until the main window lands, the command-line converter is the program.
build/release/cli/lanterna-convert --help
echo
echo "Built: build/release/cli/lanterna-convert (convert Pascal sources to HTML pages)."
