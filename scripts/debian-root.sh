# Sourced by the checks that make a minimal Debian 12 root with debootstrap.
# The root gets its packages from the same places as this machine: its
# debootstrap mirror and its apt sources and settings are this machine's own.

# machine_mirror SUITE: the first archive URI this machine's apt sources give
# for SUITE.
machine_mirror() {
  local suite=$1 file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" 'BEGIN { RS=""; FS="\n" }
      {
        uris=""; deb=0; on=1; ok=0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:/ && (" " $i " ") ~ / deb /) deb=1
          if ($i ~ /^Enabled: *no/) on=0
          if ($i ~ /^URIs:/) { uris=$i; sub(/^URIs: */, "", uris) }
          if ($i ~ /^Suites:/ && (" " $i " ") ~ (" " suite " ")) ok=1
        }
        if (deb && on && ok && uris != "") { split(uris, u, " "); print u[1]; exit }
      }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -E 's/\[[^]]*\]//' "$file" | awk -v suite="$suite" '$1 == "deb" && $3 == suite { print $2 }'
  done
}

# copy_apt_sources ROOT: this machine's apt sources and settings into ROOT,
# with the keys they refer to and the resolver's settings.
copy_apt_sources() {
  local root=$1 file key keys
  rm -f "$root/etc/apt/sources.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
              /etc/apt/apt.conf.d/*; do
    if [ -f "$file" ]; then cp "$file" "$root$file"; fi
  done
  keys=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null \
    | sed -nE 's/.*(Signed-By: *|signed-by=)([^] ]+).*/\2/p' | sort -u || true)
  for key in $keys; do
    if [ -f "$key" ] && [ ! -e "$root$key" ]; then install -D -m 644 "$key" "$root$key"; fi
  done
  cp /etc/resolv.conf "$root/etc/resolv.conf"
}

# The folders chroot's programs expect (/proc, /sys, /dev, /run), mounted in
# the root at $root. Each mount is noted in `mounted`, so that
# unmount_root_folders takes them down again, the last first.
mounted=()
mount_in_root() { # <target under the root> <mount arguments...>
  local target=$root$1
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_root_folders() {
  mount_in_root /proc -t proc proc
  mount_in_root /sys -t sysfs sysfs
  mount_in_root /dev --rbind /dev
  mount_in_root /run -t tmpfs -o mode=755 run
}
unmount_root_folders() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
