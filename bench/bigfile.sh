#!/usr/bin/env bash
# One large file end to end: the Free Pascal compiler's sources joined into
# one (about 8.7 MB), converted by lanterna-convert and by `highlight`, each
# timed from process start to exit, with the peak memory of lanterna-convert
# against the source's size, and the same file read from standard input and
# written on standard output (into a file, and to /dev/null) against its page; the last lines give the
# ratios as "ratio NAME VALUE" for bench/compare.sh. A benchmark, never run
# by ctest.
#
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   LANTERNA_BENCH_RUNS    runs of lanterna-convert (default 10; highlight 3)
#   LANTERNA_CONVERT_BASELINE  another lanterna-convert (a copy of the build
#                          before a change, say), timed in the same run, so
#                          that before and after meet the same machine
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
baseline=${LANTERNA_CONVERT_BASELINE:+$(seconds "$runs" "$work/all.htm" "$LANTERNA_CONVERT_BASELINE" --quiet "$work/all.pas")}
# The file as a filter takes it, from standard input to standard output
# (into a file beside the page, so that both meet the same disk), against
# its page; both start through sh, so that neither pays for a shell the
# other does not.
page_sh=$(seconds "$runs" "$work/all.htm" sh -c 'exec "$0" --quiet "$1"' "$exe" "$work/all.pas")
filter=$(seconds "$runs" "$work/filter.htm" sh -c 'exec "$0" --quiet - <"$1" >"$2"' \
  "$exe" "$work/all.pas" "$work/filter.htm")
# The same to /dev/null: the conversion and the reads and writes without the
# page cache's copy of the output.
filter_null=$(seconds "$runs" "$work/filter.htm" sh -c 'exec "$0" --quiet - <"$1" >/dev/null' \
  "$exe" "$work/all.pas")
highlight=$(seconds 3 "$work/all.html" highlight -q -S pas -O html -i "$work/all.pas" -o "$work/all.html")
# peak EXE: the peak memory of one run, in KB.
peak() {
  rm -f "$work/all.htm"
  /usr/bin/time -f '%M' "$1" --quiet "$work/all.pas" 2>&1 >/dev/null | tail -n 1
}
awk -v b="$bytes" -v l="$lanterna" -v h="$highlight" -v p="$(peak "$exe")" \
  -v pageSh="$page_sh" -v f="$filter" -v fn="$filter_null" -v base="$baseline" -v basePeak="${LANTERNA_CONVERT_BASELINE:+$(peak "$LANTERNA_CONVERT_BASELINE")}" '
function row(name, times, peakKb,   t) {
  split(times, t, " ")
  printf "%-17s %10.1f %10.1f %14.1f\n", name, t[1] * 1000, t[2] * 1000, (peakKb * 1024 - b) / 1e6
}
function ratio(name, times,   t) {
  split(times, t, " ")
  printf "highlight / %s: %.1fx wall, %.1fx cpu\n", name, ht[1] / t[1], ht[2] / t[2]
}
BEGIN {
  split(h, ht, " ")
  printf "source %.2f MB\n", b / 1e6
  printf "%-17s %10s %10s %14s\n", "", "wall ms", "cpu ms", "peak - source"
  row("lanterna-convert", l, p)
  if (base != "") row("baseline", base, basePeak)
  printf "%-17s %10.1f %10.1f\n", "highlight", ht[1] * 1000, ht[2] * 1000
  ratio("lanterna-convert", l)
  if (base != "") ratio("baseline", base)
  printf "peak memory %.1f MB = source + %.1f MB\n", p * 1024 / 1e6, (p * 1024 - b) / 1e6
  split(l, lt, " ")
  printf "ratio bigfile-highlight-over-lanterna %.2f\n", ht[1] / lt[1]
  split(pageSh, pt, " "); split(f, ft, " ")
  printf "standard input to output: %.1f ms wall, %.1f ms cpu; its page %.1f ms, %.1f ms (both through sh)\n",
    ft[1] * 1000, ft[2] * 1000, pt[1] * 1000, pt[2] * 1000
  printf "ratio bigfile-stdin-over-page %.3f\n", ft[1] / pt[1]
  split(fn, nt, " ")
  printf "standard input to /dev/null: %.1f ms wall, %.1f ms cpu\n", nt[1] * 1000, nt[2] * 1000
  printf "ratio bigfile-stdin-to-null-over-page %.3f\n", nt[1] / pt[1]
  printf "ratio bigfile-peak-above-source-MB %.2f\n", (p * 1024 - b) / 1e6
}'
