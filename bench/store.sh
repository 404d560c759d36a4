#!/usr/bin/env bash
# The fixed cost of a run of lanterna-convert, on a 4-line unit: openings of
# the hive (strace), then with hyperfine a coloured run against --plain and
# against `highlight` on the same file (existing store), and a first run
# (store created) against a later run. Ratios come from one hyperfine run
# each, so a loaded machine slows both sides alike; the last lines give them
# as "ratio NAME VALUE" for bench/compare.sh. A benchmark, never run by ctest.
#
# LANTERNA_CONVERT names the program to time (default: the release build);
# LANTERNA_BENCH_RUNS the number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${LANTERNA_BENCH_RUNS:-50}

bench/packages.sh highlight hyperfine >/dev/null
. scripts/convert-exe.sh
lanterna_convert_exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/tiny.pas" <<'PAS'
unit Tiny;
interface
procedure P; { a comment }
implementation procedure P; begin writeln('x', 42) end; end.
PAS
export LANTERNA_REGISTRY=$work/registry.sqlite

openings() {
  strace -f -e trace=openat "$exe" -q "$work/tiny.pas" 2>&1 >/dev/null \
    | grep -c "registry.sqlite\"" || true
}
if command -v strace >/dev/null; then
  echo "hive openings, first run: $(openings)"
  echo "hive openings, later run: $(openings)"
fi

q() { printf '%q ' "$@"; }
# mean_ratio CSV: the first command's mean time over the second's.
mean_ratio() { awk -F, 'NR == 2 { a = $2 } NR == 3 { b = $2 } END { printf "%.2f", a / b }' "$1"; }

"$exe" -q "$work/tiny.pas"
hyperfine -N --warmup 5 --runs "$runs" --export-csv "$work/tiny.csv" \
  "$(q "$exe" -q "$work/tiny.pas")" "$(q "$exe" -q --plain "$work/tiny.pas")" \
  "$(q highlight -q -i "$work/tiny.pas" -o "$work/tiny.html")"
# The first run's store is removed before each run, outside the timing.
hyperfine -N --warmup 3 --runs "$runs" --export-csv "$work/first.csv" \
  --prepare "rm -f $(q "$LANTERNA_REGISTRY") $(q "$LANTERNA_REGISTRY.image")" -n "first run" "$(q "$exe" -q "$work/tiny.pas")" \
  --prepare "true" -n "later run" "$(q "$exe" -q "$work/tiny.pas")"

echo "ratio tiny-coloured-over-plain $(mean_ratio "$work/tiny.csv")"
echo "ratio tiny-coloured-over-highlight $(sed 3d "$work/tiny.csv" >"$work/h.csv"; mean_ratio "$work/h.csv")"
echo "ratio first-over-later-run $(mean_ratio "$work/first.csv")"
