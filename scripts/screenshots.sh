#!/usr/bin/env bash
# Redraws the screenshots in docs/ on a virtual X display (Xvfb), so they show
# what the windows look like on a real desktop rather than offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lanterna_screenshot_main lanterna_dialog_screenshots
mkdir -p docs
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  build/release/tests/widgets/lanterna_screenshot_main docs/main-window.png
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  build/release/tests/widgets/lanterna_dialog_screenshots docs
ls docs/*.png
