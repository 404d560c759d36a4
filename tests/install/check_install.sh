#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop finds
# there, then starts the installed window and watches where its start page
# goes: beside the program when its folder can be written, else in the
# user's data folder.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
weston_pid=
wayland_runtime=
trap 'pkill -KILL -f "$prefix/bin/lanterna$" 2>/dev/null || true; [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
      rm -rf "$prefix" $wayland_runtime' EXIT
chmod 755 "$prefix"

fail() { echo "FAILED: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/lanterna bin/lanterna-convert share/man/man1/lanterna-convert.1.gz share/man/man1/lanterna.1.gz \
            share/applications/com.vestrand.Lanterna.desktop share/icons/hicolor/scalable/apps/lanterna.svg \
            share/icons/hicolor/16x16/apps/lanterna.png share/icons/hicolor/256x256/apps/lanterna.png \
            share/metainfo/com.vestrand.Lanterna.metainfo.xml share/mime/packages/com.vestrand.Lanterna.xml \
            share/lanterna/styles/mono-light.style share/lanterna/styles/mono-dark.style \
            share/lanterna/styles/high-contrast.style; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/lanterna" ] || fail "bin/lanterna is not executable"
command -v desktop-file-validate >/dev/null \
  || fail "desktop-file-validate is missing (scripts/install-deps.sh installs it)"
entry=$prefix/share/applications/com.vestrand.Lanterna.desktop
desktop-file-validate "$entry" || fail "desktop entry"
grep -q '^Exec=lanterna %F$' "$entry" || fail "Exec line"
grep -q '^Icon=lanterna$' "$entry" || fail "Icon line"
grep -q '^MimeType=text/x-pascal;text/x-pascal-project;$' "$entry" || fail "MimeType line"
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/lanterna.svg" || fail "icon is no SVG"

# The installed converter works from its new place.
work="$prefix/work"
mkdir -p "$work"
printf 'begin end.\r\n' >"$work/unit.pas"
LANTERNA_REGISTRY="$work/hive.sqlite" "$prefix/bin/lanterna-convert" --plain "$work/unit.pas" >/dev/null
grep -q '<TITLE>' "$work/unit.htm" || fail "installed lanterna-convert wrote no page"
# The shipped styles import into a fresh store.
for style in "$prefix"/share/lanterna/styles/*.style; do
  LANTERNA_REGISTRY="$work/hive.sqlite" "$prefix/bin/lanterna-convert" --import-style "$style" >/dev/null \
    || fail "installed lanterna-convert cannot import $style"
done
[ "$(LANTERNA_REGISTRY="$work/hive.sqlite" "$prefix/bin/lanterna-convert" --list-styles | wc -l)" = 4 ] \
  || fail "the shipped styles are not all listed after their import"

# Starts the installed window with `home` as its home (and hive), run
# through the rest of the arguments, and waits for its start page at `page`;
# the window is closed once the page is there.
start_page_appears() {
  local home=$1 page=$2; shift 2
  local runner=("$@")
  env QT_QPA_PLATFORM=offscreen HOME="$home" LANTERNA_REGISTRY="$home/hive.sqlite" \
      XDG_DATA_HOME= XDG_RUNTIME_DIR="$home" "${runner[@]}" "$prefix/bin/lanterna" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 600); do
    if [ -f "$page" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  return 1
}

mkdir -p "$work/home" "$work/nobody"
start_page_appears "$work/home" "$prefix/bin/default.htm" || fail "no start page beside a writable install"
grep -q 'Lanterna by Vestrand' "$prefix/bin/default.htm" || fail "start page content"

# A Wayland-only session: no X display, no platform chosen for Qt; the
# window must find the Wayland plugin by itself. A headless compositor
# stands in for the desktop.
command -v weston >/dev/null || fail "weston is missing (scripts/install-deps.sh installs it)"
wayland_runtime=$(mktemp -d)
chmod 700 "$wayland_runtime"
XDG_RUNTIME_DIR=$wayland_runtime weston --backend=headless-backend.so --socket=wayland-check \
  --idle-time=0 >"$wayland_runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do [ -S "$wayland_runtime/wayland-check" ] && break; sleep 0.1; done
[ -S "$wayland_runtime/wayland-check" ] || fail "the headless compositor did not start: $(cat "$wayland_runtime/weston.log")"
rm -f "$prefix/bin/default.htm"
mkdir -p "$work/wayland"
start_page_appears "$work/wayland" "$prefix/bin/default.htm" \
    env -u QT_QPA_PLATFORM -u DISPLAY -u XDG_SESSION_TYPE WAYLAND_DISPLAY="$wayland_runtime/wayland-check" \
  || fail "the window did not start on a Wayland-only session"
kill "$weston_pid"
wait "$weston_pid" 2>/dev/null || true
weston_pid=

# A system-wide install: the program's folder is not the user's to write.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  rm "$prefix/bin/default.htm"
  chmod 755 "$prefix/bin" "$work"
  chown nobody "$work/nobody"
  start_page_appears "$work/nobody" "$work/nobody/.local/share/lanterna/default.htm" \
      setpriv --reuid=nobody --regid=nogroup --clear-groups \
    || fail "no start page in the user's data folder when the install is read-only"
  [ ! -e "$prefix/bin/default.htm" ] || fail "start page written into a read-only install"
fi
echo "install checked in $prefix"
