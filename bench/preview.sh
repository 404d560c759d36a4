#!/usr/bin/env bash
# How long the preview holds the window, for the page of a typical unit
# (about 100 KB of source) and for the page of the largest file of the Free
# Pascal sources (cp936.pas, 4.7 MB of source, 28 MB of HTML). Installs
# fpc-source when it is missing. The first-frame time of the typical page is
# the delay between the end of a conversion and its page on screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bench/packages.sh fpc-source
cmake --preset release >/dev/null
cmake --build --preset release --target preview_bench lanterna-convert
src=/usr/share/fpcsrc/3.2.2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/packages/rtl-unicode/src/inc/cp936.pas" "$work/cp936.pas"
# A typical unit: the first source of 95 to 105 KB in path order.
typical=$(find "$src" -name '*.pas' -size +95k -size -105k | LC_ALL=C sort | head -n 1)
cp "$typical" "$work/typical.pas"
echo "typical unit: $typical ($(stat -c %s "$typical") bytes)"
LANTERNA_REGISTRY="$work/hive.sqlite" build/release/cli/lanterna-convert --quiet "$work/typical.pas" "$work/cp936.pas"
QT_QPA_PLATFORM=offscreen build/release/bench/preview_bench "$work/typical.htm" "$work/cp936.htm" 2>/dev/null
