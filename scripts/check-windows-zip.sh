#!/usr/bin/env bash
# Packages the Windows zip (build/windows) and runs its lanterna.exe under
# Wine in a fresh prefix on a virtual display: it must start, write
# default.htm beside itself, create the style store in the registry, and
# close cleanly when asked to.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# The run itself, on the display xvfb-run gives it (see the end).
if [ "${1:-}" = --run ]; then
  folder=$2
  # The prefix is made on this display: a desktop started without one
  # cannot show windows later.
  wineboot --init >/dev/null 2>&1
  wineserver -w
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wine "$folder/lanterna.exe" &
  program=$!
  for _ in $(seq 1 300); do
    [ -f "$folder/default.htm" ] && wine reg query 'HKCU\Software\Vestrand\Lanterna\Style_0' >/dev/null 2>&1 && break
    sleep 0.1
  done
  [ -f "$folder/default.htm" ] || { echo "FAILED: no default.htm beside lanterna.exe" >&2; exit 1; }
  wine reg query 'HKCU\Software\Vestrand\Lanterna' /v Styles | grep -q 0x1 \
    || { echo "FAILED: no style store" >&2; exit 1; }
  # taskkill without /f asks the window to close, as its close box does.
  wine taskkill /im lanterna.exe >/dev/null
  wait "$program" || { echo "FAILED: lanterna.exe did not close cleanly" >&2; exit 1; }
  echo "lanterna.exe: started, wrote default.htm and the style store, closed cleanly"
  exit 0
fi
(cd build/windows && cpack -G ZIP >/dev/null)
zip=$(ls -t build/windows/Lanterna-*-win64.zip | head -n 1)
echo "zip: $zip ($(stat -c %s "$zip") bytes)"

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
cleanup() {
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# CMake unpacks ZIP files itself, so no unzip tool is needed.
(cd "$work" && cmake -E tar xf "$root/$zip")
folder=$(find "$work" -maxdepth 1 -mindepth 1 -type d -name 'Lanterna-*')
for file in lanterna.exe lanterna-convert.exe README.txt \
            styles/mono-light.style styles/mono-dark.style styles/high-contrast.style; do
  [ -f "$folder/$file" ] || { echo "FAILED: $file is missing from the zip" >&2; exit 1; }
done
if x86_64-w64-mingw32-objdump -p "$folder/lanterna.exe" | grep 'DLL Name' \
   | grep -viE 'kernel32|user32|gdi32|comctl32|comdlg32|ole32|oleaut32|shell32|advapi32|msvcrt|api-ms-win'; then
  echo "FAILED: lanterna.exe needs a DLL beyond the system's" >&2
  exit 1
fi

xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" "$0" --run "$folder"
