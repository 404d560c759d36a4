#!/usr/bin/env bash
# How long Convert All holds the main window, on a copy of the Free Pascal
# sources (Debian's fpc-source; about 4,900 files): the longest stretch
# without event handling against the length of the run, which is what the
# window stalled for when it converted on its own thread. Installs
# fpc-source when it is missing. A benchmark, never run by ctest.
#
#   bench/convert_window.sh [--files N]   only the first N sources
set -euo pipefail
cd "$(dirname "$0")/.."
limit=
while [ $# -gt 0 ]; do
  case $1 in
    --files) limit=$2; shift 2 ;;
    *) echo "usage: $0 [--files N]" >&2; exit 2 ;;
  esac
done
scripts/install-deps.sh
bench/packages.sh fpc-source
cmake --preset release >/dev/null
cmake --build --preset release --target convert_window_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. bench/fpc_tree.sh
copy_fpc_tree "$work" "$limit"
echo "$fpcsrc: $(wc -l <"$work/sources") sources; $(nproc) cores"
LANTERNA_REGISTRY="$work/registry.sqlite" QT_QPA_PLATFORM=offscreen \
  build/release/bench/convert_window_bench "$work/tree" 2>/dev/null
