#!/usr/bin/env bash
# Proves the README's two commands on a truly fresh Debian 12: makes a minimal
# Debian 12 root with debootstrap (only the packages of priority "required",
# and apt), clones this repository into it, and runs there, as root and
# exactly as the README writes them,
#   scripts/start.sh    (no display there: it must build and exit 0)
#   scripts/test.sh
# For each it reports pass or fail, the time, and what it installed: the
# number of packages, their download size and their installed size.
#
# The root gets the packages from the same places as this machine: its
# debootstrap mirror and its apt sources and settings are this machine's own.
# Everything mounted for the root is mounted in a mount namespace of this
# script's own, so nothing stays mounted even if the script is killed.
#
# Run it before a release and whenever the install steps change; it takes
# long (see the README), so CI does not run it.
#   scripts/fresh-machine-check.sh [--keep]
#     --keep   leave the root and the logs in place (default: remove the root)
#   FRESH_ROOT=folder   where to make the root (default: a new folder under
#                       /var/tmp); it must not exist yet
# Needs root. The clone is of the commit checked out here: commit first.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

if [ "$(id -u)" -ne 0 ]; then
  echo "FAILED: debootstrap and chroot need root" >&2
  exit 2
fi
# Mounts made from here on vanish with this process's namespace.
if [ "${LANTERNA_FRESH_NAMESPACE:-}" != 1 ]; then
  LANTERNA_FRESH_NAMESPACE=1 exec unshare --mount --propagation private "$0" "$@"
fi

keep=0
[ "${1:-}" = --keep ] && keep=1
suite=bookworm
for tool in debootstrap git; do
  command -v "$tool" >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$tool" >/dev/null
done

. scripts/debian-root.sh
mirror=$(machine_mirror "$suite" | head -n 1)
if [ -z "$mirror" ]; then
  echo "FAILED: this machine's apt sources name no archive for Debian 12 ($suite)" >&2
  exit 1
fi

root=${FRESH_ROOT:-$(mktemp -d /var/tmp/lanterna-fresh.XXXXXX)}
[ -z "${FRESH_ROOT:-}" ] || mkdir "$root"
chmod 755 "$root" # mktemp makes it 700; the tests' unprivileged children must reach /
results=$root.results
mkdir -p "$results"
cleanup() {
  unmount_root_folders
  [ "$keep" = 1 ] || rm -rf "$root"
}
trap cleanup EXIT

step() { printf '\n== %s ==\n' "$*"; }

step "a minimal Debian 12 root in $root"
started=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$results/debootstrap.log" 2>&1 \
  || { tail -n 30 "$results/debootstrap.log"; echo "FAILED: debootstrap" >&2; exit 1; }
echo "made in $((SECONDS - started)) s: $(chroot "$root" dpkg-query -W -f='.\n' | wc -l) packages"

copy_apt_sources "$root"

mount_root_folders

git clone --quiet "$repo" "$root/root/lanterna"
echo "cloned $(git -C "$root/root/lanterna" rev-parse --short HEAD) into /root/lanterna"

# A root shell on a fresh machine: no display, the usual PATH.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
# name<TAB>version<TAB>installed KiB of every installed package.
package_list() { in_root dpkg-query -W -f='${Package}\t${Version}\t${Installed-Size}\n' | sort; }

verdicts=()
run_readme_command() { # <command>
  local command=$1 log=$results/$(basename "$1").log before after started elapsed rc=0
  step "$command"
  before=$(package_list)
  started=$SECONDS
  in_root bash -c "cd /root/lanterna && $command" </dev/null >"$log" 2>&1 || rc=$?
  elapsed=$((SECONDS - started))
  after=$(package_list)
  local new count installed_kib download_bytes
  new=$(comm -13 <(printf '%s\n' "$before") <(printf '%s\n' "$after"))
  count=$(printf '%s' "$new" | grep -c . || true)
  installed_kib=$(printf '%s\n' "$new" | awk -F'\t' '{ s += $3 } END { print s + 0 }')
  download_bytes=$(printf '%s\n' "$new" | awk -F'\t' 'NF { print $1 "=" $2 }' \
    | xargs -r chroot "$root" apt-cache show --no-all-versions 2>/dev/null \
    | awk '/^Size:/ { s += $2 } END { print s + 0 }')
  local verdict=PASS
  [ "$rc" -eq 0 ] || verdict="FAIL (exit $rc)"
  [ "$rc" -eq 0 ] || tail -n 40 "$log"
  local line
  line=$(printf '%-16s %s in %dm%02ds; installed %d packages, %d MiB downloaded, %d MiB on disk' \
    "$command" "$verdict" $((elapsed / 60)) $((elapsed % 60)) "$count" \
    $((download_bytes / 1048576)) $((installed_kib / 1024)))
  echo "$line"
  verdicts+=("$line")
  [ "$rc" -eq 0 ]
}

failed=0
run_readme_command scripts/start.sh || failed=1
grep -q 'window was not started' "$results/start.sh.log" \
  || { echo "FAILED: start.sh did not say why the window was not started" >&2; failed=1; }
run_readme_command scripts/test.sh || failed=1

step "summary (logs in $results)"
printf '%s\n' "${verdicts[@]}"
[ "$failed" -eq 0 ] && echo "both README commands pass on a fresh Debian 12"
exit "$failed"
