#!/usr/bin/env bash
# Two builds of lanterna-convert against each other in one run, over one copy
# of the Free Pascal sources: --jobs 1 and --jobs 2, each with the pages
# beside their sources and under --output-dir. Rounds alternate which build
# goes first; each run starts from a fresh copy of the tree (or an empty
# output folder). Prints per run the median of the paired ratios new/old of
# wall time, and the medians of the seconds. Pairs taken a moment apart see
# the same load, so the ratio holds on a shared machine where the seconds
# themselves do not. A benchmark, never run by ctest.
#
#   bench/convert_ab.sh OLD_LANTERNA_CONVERT NEW_LANTERNA_CONVERT [ROUNDS] [FILES]
#     ROUNDS  rounds of both builds (default 11)
#     FILES   only the first FILES sources (byte order of their paths)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD NEW [ROUNDS] [FILES]" >&2; exit 2; }
old=$(realpath "$1") new=$(realpath "$2") rounds=${3:-11} limit=${4:-}
for bin in "$old" "$new"; do
  [ -x "$bin" ] || { echo "FAILED: $bin is not a built lanterna-convert" >&2; exit 1; }
done
cd "$(dirname "$0")/.."
bench/packages.sh fpc-source

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANTERNA_REGISTRY=$work/registry.sqlite
. bench/fpc_tree.sh
copy_fpc_tree "$work" "$limit"
# The style store is made before anything is timed.
printf 'unit x;' >"$work/x.pas"
"$old" --quiet "$work/x.pas"

# wall <bin> <options...>: wall seconds of one run over a fresh copy.
wall() {
  local bin=$1 start
  shift
  rm -rf "$work/run" "$work/site"
  cp -r "$work/tree" "$work/run"
  sync
  start=$EPOCHREALTIME
  (cd "$work/run" && "$bin" --quiet "$@" .) >/dev/null 2>"$work/stderr" \
    || { echo "FAILED: $bin $*" >&2; tail -n 5 "$work/stderr" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}

runs=("--jobs 1" "--jobs 2" "--jobs 1 --output-dir $work/site" "--jobs 2 --output-dir $work/site")
: >"$work/times"
for round in $(seq 1 "$rounds"); do
  for n in "${!runs[@]}"; do
    # shellcheck disable=SC2086 # the options are words
    if [ $((round % 2)) = 1 ]; then
      to=$(wall "$old" ${runs[$n]}); tn=$(wall "$new" ${runs[$n]})
    else
      tn=$(wall "$new" ${runs[$n]}); to=$(wall "$old" ${runs[$n]})
    fi
    echo "$n $to $tn" >>"$work/times"
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "$(wc -l <"$work/sources") sources, $rounds rounds; $(nproc) cores"
printf '%-24s %10s %10s %12s\n' run "old s" "new s" "new/old"
for n in "${!runs[@]}"; do
  label=${runs[$n]/$work\/site/SITE}
  printf '%-24s %10s %10s %12s\n' "$label" \
    "$(awk -v n="$n" '$1 == n { print $2 }' "$work/times" | median)" \
    "$(awk -v n="$n" '$1 == n { print $3 }' "$work/times" | median)" \
    "$(awk -v n="$n" '$1 == n { printf "%.4f\n", $3 / $2 }' "$work/times" | median)"
done
