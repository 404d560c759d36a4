#!/usr/bin/env bash
# One large file end to end: the Free Pascal compiler's sources joined into
# one (about 8.7 MB), converted by lanterna-convert and by `highlight`, each
# timed from process start to exit, with the peak memory of lanterna-convert
# against the source's size; the last lines give the ratios as "ratio NAME
# VALUE" for bench/compare.sh. A benchmark, never run by ctest.
#
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   LANTERNA_BENCH_RUNS    runs of lanterna-convert (default 10; highlight 3)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${LANTERNA_BENCH_RUNS:-10}

bench/packages.sh fpc-source highlight hyperfine time

. scripts/convert-exe.sh
lanterna_convert_exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANTERNA_REGISTRY=$work/registry.sqlite
compiler=$(ls -d /usr/share/fpcsrc/*/compiler | sort -V | tail -n 1)
cat "$compiler"/*.pas >"$work/all.pas"
bytes=$(stat -c %s "$work/all.pas")
"$exe" --quiet "$work/all.pas" # stores the built-in style

# seconds RUNS OUTPUT COMMAND...: "wall cpu", the mean wall and user +
# system seconds over RUNS runs, each writing OUTPUT afresh (the usual case:
# replacing a page also has the kernel start writing it out). On a shared
# machine the processor seconds are the steadier figure.
seconds() {
  local runs=$1 output=$2 command
  shift 2
  command=$(printf '%q ' "$@")
  hyperfine -N --style none --warmup 1 --runs "$runs" --prepare "rm -f $output" \
    --export-csv "$work/times.csv" "$command" >/dev/null
  awk -F, 'NR == 2 { print $2, $5 + $6 }' "$work/times.csv"
}

lanterna=$(seconds "$runs" "$work/all.htm" "$exe" --quiet "$work/all.pas")
highlight=$(seconds 3 "$work/all.html" highlight -q -S pas -O html -i "$work/all.pas" -o "$work/all.html")
rm -f "$work/all.htm"
peak=$(/usr/bin/time -f '%M' "$exe" --quiet "$work/all.pas" 2>&1 >/dev/null | tail -n 1)
awk -v b="$bytes" -v l="$lanterna" -v h="$highlight" -v p="$peak" 'BEGIN {
  split(l, lt, " "); split(h, ht, " ")
  printf "source %.2f MB\n", b / 1e6
  printf "%-17s %10s %10s\n", "", "wall ms", "cpu ms"
  printf "%-17s %10.1f %10.1f\n", "lanterna-convert", lt[1] * 1000, lt[2] * 1000
  printf "%-17s %10.1f %10.1f\n", "highlight", ht[1] * 1000, ht[2] * 1000
  printf "highlight / lanterna-convert: %.1fx wall, %.1fx cpu\n", ht[1] / lt[1], ht[2] / lt[2]
  printf "peak memory %.1f MB = source + %.1f MB\n", p * 1024 / 1e6, (p * 1024 - b) / 1e6
  printf "ratio bigfile-highlight-over-lanterna %.2f\n", ht[1] / lt[1]
  printf "ratio bigfile-peak-above-source-MB %.2f\n", (p * 1024 - b) / 1e6
}'
