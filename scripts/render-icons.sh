#!/usr/bin/env bash
# Draws the window's icon, app/lanterna.svg, as the PNG sizes a desktop looks
# for (app/icons/lanterna-N.png), with Debian's chromium. The PNGs are kept
# in the repository, so building needs no SVG renderer; run this again after
# changing the SVG, and commit what it draws.
set -euo pipefail
cd "$(dirname "$0")/.."
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  apt-get install -y chromium >/dev/null
  browser=$(command -v chromium)
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp app/lanterna.svg "$work/"
mkdir -p app/icons
for size in 16 32 48 64 128 256; do
  page=$work/icon-$size.html
  printf '<!DOCTYPE html><html><body style="margin:0;background:transparent">
<img src="lanterna.svg" width="%d" height="%d" style="display:block"></body></html>\n' \
    "$size" "$size" >"$page"
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --default-background-color=00000000 \
    --window-size="$size,$size" --screenshot="app/icons/lanterna-$size.png" "file://$page" \
    >/dev/null 2>&1
  [ -s "app/icons/lanterna-$size.png" ] || { echo "chromium drew nothing at $size" >&2; exit 1; }
done
echo "drew app/icons/lanterna-{16,32,48,64,128,256}.png"
