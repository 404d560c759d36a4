#!/usr/bin/env bash
# Cross-builds Lanterna for 64-bit Windows (mingw-w64) and tests it under Wine:
#  1. configure and build the "windows" preset (build/windows);
#  2. run every suite under Wine, in a throw-away Wine prefix, so the tests
#     use a registry of their own and never the user's ~/.wine;
#  3. convert tests/data/unit1.pas with lanterna-convert.exe and with the
#     Linux build (build/release, or $LANTERNA_LINUX_CLI) and check that the
#     pages are the same bytes apart from the title and the generator stamp;
#  4. package the zip and start its lanterna.exe in a fresh Wine prefix;
#  5. build the installer and install, upgrade and uninstall with it in
#     another fresh prefix (scripts/installer-check.sh).
# Everything runs on a virtual X display of its own (Xvfb), which the Win32
# windows' suite needs; no window reaches the user's desktop and no installer
# is offered.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/install-deps.sh
jobs=${LANTERNA_JOBS:-$(nproc)}

step() { printf '\n-- %s --\n' "$*"; }

step "cross-build (preset windows)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

work=$(mktemp -d)
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
xvfb_pid=
cleanup() {
  # Only the server of our own prefix; it takes its Wine processes with it.
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

unset WAYLAND_DISPLAY
# A display of our own, on a free number Xvfb picks. The prefix must be made
# on it: a Wine desktop started without a display cannot show windows later.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 300); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export WINEARCH=win64
export WINEDEBUG=-all
# No Mono or Gecko installer prompt for a new prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Text goes through the ANSI code page on Windows; a fixed locale gives the
# same single-byte code page wherever this runs.
export LC_ALL=C.UTF-8

step "new Wine prefix"
# Debian's wine64 without wine32 complains about 32-bit helpers; harmless.
wineboot --init >/dev/null 2>&1
wineserver -w
# One server and one set of Wine services for all the runs below, instead of
# a start-up of seconds per process. The services are started here, with
# their output away from ctest: started by a test, they would inherit its
# pipes and ctest would wait on them for ever.
wineserver -p
wineboot >/dev/null 2>&1 </dev/null
# Windows without a window manager: Wine otherwise waits two seconds for one
# at every hidden window.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

step "suites under Wine"
# Each test process redirects HKEY_CURRENT_USER to a scratch key of its own,
# so the suites can run side by side and leave the user's settings alone.
ctest --preset windows -j "$jobs" --timeout 600
if wine reg query 'HKCU\Software\Vestrand' >/dev/null 2>&1 \
   || wine reg query 'HKCU\Software\LanternaTests' /s 2>/dev/null | grep -q Run; then
  echo "FAILED: the suites left keys in the current user's registry" >&2
  exit 1
fi

step "lanterna-convert.exe against the Linux build"
windows_cli=build/windows/cli/lanterna-convert.exe
linux_cli=${LANTERNA_LINUX_CLI:-build/release/cli/lanterna-convert}
if [ ! -x "$linux_cli" ] && [ -z "${LANTERNA_LINUX_CLI:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target lanterna-convert
fi
for program in "$windows_cli" "$linux_cli"; do
  if [ ! -f "$program" ]; then
    echo "FAILED: $program is missing, so the pages cannot be compared" >&2
    exit 1
  fi
done
case "$linux_cli" in /*) ;; *) linux_cli=$root/$linux_cli ;; esac

# Unix paths are drive Z: under Wine.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

compare_pages() { # <label> [options...]
  local label=$1
  shift
  local dir
  for side in linux windows; do
    dir=$work/$label/$side
    mkdir -p "$dir"
    cp tests/data/unit1.pas "$dir/"
  done
  # The Linux build keeps its styles in an SQLite file; the Windows build
  # ignores that and uses the registry of the temporary prefix.
  LANTERNA_REGISTRY=$work/$label/registry.sqlite \
    "$linux_cli" "$@" "$work/$label/linux/unit1.pas" >/dev/null
  wine "$windows_cli" "$@" "$(windows_path "$work/$label/windows/unit1.pas")" >/dev/null
  for side in linux windows; do
    if [ ! -s "$work/$label/$side/unit1.htm" ]; then
      echo "FAILED ($label): the $side build wrote no page" >&2
      return 1
    fi
  done
  # Line 3 is the title (the source path), line 4 the generator stamp.
  if ! cmp <(sed '3,4d' "$work/$label/linux/unit1.htm") \
           <(sed '3,4d' "$work/$label/windows/unit1.htm"); then
    echo "FAILED ($label): the pages differ beyond title and stamp" >&2
    diff <(sed '3,4d' "$work/$label/linux/unit1.htm") \
         <(sed '3,4d' "$work/$label/windows/unit1.htm") | head -n 20 >&2 || true
    return 1
  fi
  echo "$label: same page ($(wc -c <"$work/$label/windows/unit1.htm") bytes on Windows)"
}

compare_pages coloured
compare_pages plain --plain

# Standard input and output carry the bytes as they are: a text-mode
# standard output would write each CR LF of the fragment as CR CR LF.
compare_filtered() {
  local dir=$work/filtered
  mkdir -p "$dir"
  "$linux_cli" --plain --fragment - <tests/data/unit1.pas >"$dir/linux.htm"
  wine "$windows_cli" --plain --fragment - <tests/data/unit1.pas >"$dir/windows.htm"
  if [ ! -s "$dir/linux.htm" ] || ! cmp "$dir/linux.htm" "$dir/windows.htm"; then
    echo "FAILED (filtered): the fragments from standard input differ" >&2
    return 1
  fi
  echo "filtered: same fragment ($(wc -c <"$dir/windows.htm") bytes on Windows)"
}
compare_filtered

step "the zip's lanterna.exe in a fresh Wine prefix"
scripts/check-windows-zip.sh

step "the installer in a fresh Wine prefix"
scripts/installer-check.sh
