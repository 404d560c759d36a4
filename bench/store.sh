#!/usr/bin/env bash
# The fixed cost of a run of lanterna-convert, on a 4-line unit: openings of
# the hive (strace), then with hyperfine a coloured run against --plain and
# against `highlight` on the same file (existing store), and a first run
# (store created) against a later run. Each ratio is the median of the
# ratios of several short rounds (medians of each command's times), so a
# loaded machine slows both sides alike; the last lines give them as "ratio
# NAME VALUE" for bench/compare.sh. A benchmark, never run by ctest.
#
# LANTERNA_CONVERT names the program to time (default: the release build);
# LANTERNA_BENCH_RUNS the number of runs of each command in all,
# LANTERNA_BENCH_ROUNDS the number of rounds they are split into.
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
# ratio_of CSV A B: the median time of command A over that of command B
# (hyperfine's CSV: command,mean,stddev,median,...; commands count from 1).
ratio_of() { awk -F, -v a="$2" -v b="$3" 'NR == a + 1 { x = $4 } NR == b + 1 { y = $4 } END { printf "%.4f\n", x / y }' "$1"; }
# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A shared machine drifts within seconds, and one command timed after the
# other takes the drift for a difference: the commands are timed in short
# rounds, a ratio taken in each, and the median ratio reported.
rounds=${LANTERNA_BENCH_ROUNDS:-5}
per_round=$((runs / rounds > 10 ? runs / rounds : 10))
"$exe" -q "$work/tiny.pas"
for round in $(seq "$rounds"); do
  hyperfine -N --warmup 3 --runs "$per_round" --export-csv "$work/tiny.csv" \
    "$(q "$exe" -q "$work/tiny.pas")" "$(q "$exe" -q --plain "$work/tiny.pas")" \
    "$(q highlight -q -i "$work/tiny.pas" -o "$work/tiny.html")"
  ratio_of "$work/tiny.csv" 1 2 >>"$work/plain.ratios"
  ratio_of "$work/tiny.csv" 1 3 >>"$work/highlight.ratios"
  # The first run's store is removed before each run, outside the timing.
  hyperfine -N --warmup 3 --runs "$per_round" --export-csv "$work/first.csv" \
    --prepare "rm -f $(q "$LANTERNA_REGISTRY")" -n "first run" "$(q "$exe" -q "$work/tiny.pas")" \
    --prepare "true" -n "later run" "$(q "$exe" -q "$work/tiny.pas")"
  ratio_of "$work/first.csv" 1 2 >>"$work/first.ratios"
done

echo "per round: coloured/plain $(paste -sd' ' "$work/plain.ratios"); coloured/highlight $(paste -sd' ' "$work/highlight.ratios"); first/later $(paste -sd' ' "$work/first.ratios")"
echo "ratio tiny-coloured-over-plain $(median <"$work/plain.ratios")"
echo "ratio tiny-coloured-over-highlight $(median <"$work/highlight.ratios")"
echo "ratio first-over-later-run $(median <"$work/first.ratios")"
