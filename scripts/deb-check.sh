#!/usr/bin/env bash
# Makes the Debian package from the release build and proves it:
#  1. builds the release preset and runs `cpack -G DEB` in build/release,
#     which makes build/release/lanterna_<version>_<arch>.deb;
#  2. lintian must find no error (its warnings are printed), and the
#     package's AppStream file and desktop entry must pass appstreamcli and
#     desktop-file-validate;
#  3. in a minimal Debian 12 root made with debootstrap (as
#     scripts/fresh-machine-check.sh makes it, with this machine's apt
#     sources), `apt-get install ./lanterna_*.deb` must bring in what the
#     package needs; there, as a user, lanterna-convert prints its version and
#     converts a unit, and the window starts (Qt's offscreen platform) with a
#     file named on its command line, writes its start page and is closed;
#  4. `apt-get remove --purge lanterna` must leave none of the package's files.
# It takes some minutes (most of them debootstrap and the download of Qt), so
# CI does not run it.
#   scripts/deb-check.sh [--keep]   --keep: leave the root in place
# Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "FAILED: debootstrap and chroot need root" >&2
  exit 2
fi
# Mounts made from here on vanish with this process's namespace.
if [ "${LANTERNA_DEB_NAMESPACE:-}" != 1 ]; then
  LANTERNA_DEB_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi
keep=0
[ "${1:-}" = --keep ] && keep=1
scripts/install-deps.sh all deb
. scripts/debian-root.sh
jobs=${LANTERNA_JOBS:-$(nproc)}
suite=bookworm
started=$SECONDS

fail() { echo "FAILED: $*" >&2; exit 1; }
step() { printf '\n== %s ==\n' "$*"; }

step "the package"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" >/dev/null
rm -f build/release/lanterna_*.deb
(cd build/release && cpack -G DEB >/dev/null)
debs=(build/release/lanterna_*_"$(dpkg --print-architecture)".deb)
[ -f "${debs[0]}" ] || fail "cpack made no lanterna_*.deb"
deb=$(realpath "${debs[0]}")
echo "$deb"
dpkg-deb --field "$deb" Package Version Depends

step "lintian, appstreamcli, desktop-file-validate"
lintian --fail-on error "$deb" || fail "lintian found errors"
contents=$(mktemp -d)
root=$(mktemp -d /var/tmp/lanterna-deb.XXXXXX)
chmod 755 "$root" # mktemp makes it 700; the user in it must reach its programs
cleanup() {
  unmount_root_folders
  rm -rf "$contents"
  [ "$keep" = 1 ] || rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$contents"
metainfo=("$contents"/usr/share/metainfo/*.metainfo.xml)
entries=("$contents"/usr/share/applications/*.desktop)
[ -f "${metainfo[0]}" ] || fail "the package has no AppStream file"
[ -f "${entries[0]}" ] || fail "the package has no desktop entry"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli"
desktop-file-validate "${entries[@]}" || fail "desktop-file-validate"
echo "valid: ${metainfo[*]##*/} ${entries[*]##*/}"

step "a minimal Debian 12 root in $root"
mirror=$(machine_mirror "$suite" | head -n 1)
[ -n "$mirror" ] || fail "this machine's apt sources name no archive for Debian 12 ($suite)"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 \
  || { tail -n 30 "$root.debootstrap.log"; fail "debootstrap"; }
rm -f "$root.debootstrap.log"
copy_apt_sources "$root"
mount_root_folders
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb DEBIAN_FRONTEND=noninteractive \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
# A user's shell in the root: the window writes its start page beside the
# program only where it may, so it must run as someone who may not.
as_user() {
  chroot --userspec=1000:1000 "$root" /usr/bin/env -i HOME=/home/user TERM=dumb \
    PATH=/usr/bin:/bin XDG_RUNTIME_DIR=/home/user/run QT_QPA_PLATFORM=offscreen "$@"
}
echo "made in $((SECONDS - started)) s so far"

step "apt-get install ./${deb##*/}"
cp "$deb" "$root/root/"
in_root apt-get update -qq
in_root bash -c "cd /root && apt-get install -y -qq --no-install-recommends ./${deb##*/}" \
  >"$root/root/install.log" 2>&1 || { tail -n 30 "$root/root/install.log"; fail "apt-get install"; }
echo "installed, with $(grep -c '^Setting up' "$root/root/install.log") packages set up"
mapfile -t owned < <(in_root dpkg -L lanterna)
[ "${#owned[@]}" -gt 10 ] || fail "dpkg -L lanterna lists ${#owned[@]} paths"

step "the programs, as a user"
in_root useradd --create-home --uid 1000 user
in_root install -d -o user -m 700 /home/user/run
printf 'program Hello;\r\nbegin\r\n  WriteLn(1);\r\nend.\r\n' >"$root/home/user/hello.pas"
chown 1000:1000 "$root/home/user/hello.pas"
as_user lanterna-convert --version
as_user lanterna-convert --plain /home/user/hello.pas >/dev/null || fail "lanterna-convert"
grep -q '<TITLE>' "$root/home/user/hello.htm" || fail "lanterna-convert wrote no page"
echo "converted hello.pas"
page=$root/home/user/.local/share/lanterna/default.htm
as_user lanterna /home/user/hello.pas >"$root/home/user/window.log" 2>&1 &
window=$!
for _ in $(seq 600); do
  [ -f "$page" ] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
[ -f "$page" ] || { cat "$root/home/user/window.log"; fail "the window wrote no start page"; }
kill -0 "$window" 2>/dev/null || fail "the window ended by itself"
kill "$window"
wait "$window" 2>/dev/null || true
echo "the window started, wrote its start page and was closed"

step "apt-get remove --purge lanterna"
in_root apt-get remove --purge -y -qq lanterna >/dev/null || fail "apt-get remove --purge"
left=()
for path in "${owned[@]}"; do
  [ "$path" = /. ] && continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
    # A folder stays only while other packages' files are in it.
    [ -n "$(ls -A "$root$path")" ] || left+=("$path")
  elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
    left+=("$path")
  fi
done
[ ${#left[@]} -eq 0 ] || fail "left after the purge: ${left[*]}"
echo "none of the package's ${#owned[@]} paths is left"

step "the package passes (in $((SECONDS - started)) s)"
