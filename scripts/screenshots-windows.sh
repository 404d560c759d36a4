#!/usr/bin/env bash
# Redraws the Windows screenshots in docs/ (windows-*.png): the three Win32
# windows under Wine on a virtual X display, copied from the screen into BMP
# files and turned into PNG with ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target lanterna_win32_screenshots
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p docs "$work/shots"
# A screen big enough for the main window at 192 dpi.
xvfb-run -a -s "-screen 0 1600x1200x24 -dpi 96" bash -c '
  wineboot --init >/dev/null 2>&1
  wineserver -w
  # No window manager: Wine draws the title bars itself.
  wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
  wine "$0" "Z:${1//\//\\}"
  # The main window again at 144 and 192 dpi, which Wine reads from here
  # when a process starts.
  for dpi in 144 192; do
    wine reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
    wine "$0" "Z:${1//\//\\}" -${dpi}dpi
  done' \
  "$root/build/windows/tests/win32/lanterna_win32_screenshots.exe" "$work/shots"
for shot in "$work"/shots/*.bmp; do
  convert "$shot" "docs/$(basename "${shot%.bmp}").png"
done
ls docs/windows-*.png
