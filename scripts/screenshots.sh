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

# The main window lists its unit as /home/user/projects/demo/Unit1.pas: the
# program runs in a mount namespace of its own where an empty temporary folder
# stands in for /home (with this clone bound back in when it lives there), so
# nothing is written to the real /home.
repo=$PWD
demo_home=$(mktemp -d)
trap 'rm -rf "$demo_home"' EXIT
case "$repo/" in /home/*) mkdir -p "$demo_home/${repo#/home/}" ;; esac
private_mounts=(unshare --mount)
[ "$(id -u)" -ne 0 ] && private_mounts+=(--map-root-user)
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "${private_mounts[@]}" sh -c '
  case "$1/" in /home/*) mount --bind "$1" "$2/${1#/home/}" ;; esac
  mount --rbind "$2" /home
  exec "$1/build/release/tests/widgets/lanterna_screenshot_main" "$1/docs/main-window.png" \
    /home/user/projects/demo' sh "$repo" "$demo_home"
# The main window again at twice the size, as on a high-DPI screen: text
# drawn at the scale, nothing clipped.
QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=2 "${private_mounts[@]}" sh -c '
  case "$1/" in /home/*) mount --bind "$1" "$2/${1#/home/}" ;; esac
  mount --rbind "$2" /home
  exec "$1/build/release/tests/widgets/lanterna_screenshot_main" "$1/docs/main-window-2x.png" \
    /home/user/projects/demo' sh "$repo" "$demo_home"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
  build/release/tests/widgets/lanterna_dialog_screenshots docs
ls docs/*.png
