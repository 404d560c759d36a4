#!/usr/bin/env bash
# Two builds of bench_engine against each other in one run: rounds that
# alternate which build goes first, each benchmark on one core, and per
# benchmark the median of the paired ratios new/old of processor time.
# Pairs taken a moment apart see the same load, so the ratio holds on a
# shared machine where the seconds themselves do not. A benchmark, never
# run by ctest.
#
#   bench/engine_ab.sh OLD_BENCH_ENGINE NEW_BENCH_ENGINE [ROUNDS] [CORE]
#     ROUNDS  rounds of both builds (default 11)
#     CORE    the processor both run on (default 0)
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OLD NEW [ROUNDS] [CORE]" >&2; exit 2; }
old=$1 new=$2 rounds=${3:-11} core=${4:-0}
for bin in "$old" "$new"; do
  [ -x "$bin" ] || { echo "FAILED: $bin is not a built bench_engine" >&2; exit 1; }
done
cd "$(dirname "$0")/.."
bench/packages.sh fpc-source

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# times <bin> <label> <round>: one CSV line per benchmark, its processor time.
times() {
  taskset -c "$core" "$1" --benchmark_min_time=0.5 --benchmark_format=csv 2>/dev/null \
    | awk -F, -v label="$2" -v round="$3" 'NR > 1 && $1 ~ /^"?BM_/ { gsub(/"/, "", $1); print label, round, $1, $4 }'
}

for round in $(seq 1 "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    times "$old" old "$round" >>"$work/times"
    times "$new" new "$round" >>"$work/times"
  else
    times "$new" new "$round" >>"$work/times"
    times "$old" old "$round" >>"$work/times"
  fi
done

[ -s "$work/times" ] || { echo "FAILED: no benchmark reported a time" >&2; exit 1; }
echo "benchmark  median new/old  (of $rounds paired rounds on core $core)"
awk '
  { t[$1, $2, $3] = $4; names[$3] = 1; if ($2 > most) most = $2 }
  END {
    for (name in names) {
      n = 0
      for (r = 1; r <= most; ++r)
        if (t["old", r, name] > 0 && t["new", r, name] > 0)
          ratio[++n] = t["new", r, name] / t["old", r, name]
      # A benchmark only one build has is left out: nothing to weigh it against.
      if (n == 0) { print name " (in one build only)"; continue }
      ++paired
      for (i = 2; i <= n; ++i)
        for (j = i; j > 1 && ratio[j - 1] > ratio[j]; --j) { x = ratio[j]; ratio[j] = ratio[j - 1]; ratio[j - 1] = x }
      median = n % 2 ? ratio[(n + 1) / 2] : (ratio[n / 2] + ratio[n / 2 + 1]) / 2
      printf "%-28s %.3f\n", name, median
    }
    if (!paired) { print "FAILED: no benchmark ran in both builds"; exit 1 }
  }' "$work/times" | sort
