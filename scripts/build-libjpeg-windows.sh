#!/usr/bin/env bash
# Builds libjpeg for the Windows cross-build from Debian's own source package
# of libjpeg-turbo, once per machine, into build/windows-deps/libjpeg (never
# committed). The source entry comes from this machine's apt configuration:
# its "deb" entries, read as "deb-src", in a private apt state folder, so the
# system's apt settings are left alone.
#   scripts/build-libjpeg-windows.sh [PREFIX]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
prefix=${1:-$root/build/windows-deps/libjpeg}
[ -f "$prefix/lib/libjpeg.a" ] && exit 0

work=$root/build/windows-deps/work
rm -rf "$work"
mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/src"

# deb822 files: every stanza of Types "deb" also as "deb-src".
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  awk 'BEGIN { RS=""; ORS="\n\n" }
       /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
         sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); print }' "$file" \
    >"$work/apt/parts/$(basename "$file")"
done
# One-line files: every "deb" line also as "deb-src".
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$file" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$work/apt/parts/$(basename "$file").list"
done
apt_private=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$work/apt/parts"
             -o Dir::State::Lists="$work/apt/lists" -o APT::Sandbox::User=root)
apt-get -qq "${apt_private[@]}" update
(cd "$work/src" && apt-get -qq "${apt_private[@]}" source libjpeg-turbo)
source_dir=$(find "$work/src" -maxdepth 1 -mindepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
[ -n "$source_dir" ] || { echo "FAILED: no libjpeg-turbo source unpacked" >&2; exit 1; }

cmake -S "$source_dir" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >/dev/null
cmake --build "$work/build" --target jpeg-static -j "$(nproc)" >/dev/null
mkdir -p "$prefix/lib" "$prefix/include"
cp "$work/build/libjpeg.a" "$prefix/lib/libjpeg.a"
cp "$source_dir/jpeglib.h" "$source_dir/jmorecfg.h" "$source_dir/jerror.h" \
   "$work/build/jconfig.h" "$prefix/include/"
rm -rf "$work"
echo "libjpeg for Windows: $prefix"
