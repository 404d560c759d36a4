#!/usr/bin/env bash
# Times lanterna-convert end to end, from process start to exit, on a copy of
# the Free Pascal compiler sources: the largest file alone, and every file in
# one run; coloured and plain. Prints the mean time and the source megabytes
# (10^6 bytes) converted per second. A benchmark, never run by ctest.
#
# Uses hyperfine when it is installed (installing it when apt can), else a
# plain loop timed with date. LANTERNA_BENCH_RUNS sets the number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${LANTERNA_BENCH_RUNS:-10}

bench/packages.sh fpc-source
command -v hyperfine >/dev/null || bench/packages.sh hyperfine >/dev/null 2>&1 \
  || echo "hyperfine unavailable: timing with a loop instead" >&2

cmake --preset release >/dev/null
cmake --build --preset release --target lanterna-convert >/dev/null
exe=$PWD/build/release/cli/lanterna-convert

compiler=$(ls -d /usr/share/fpcsrc/*/compiler | sort -V | tail -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
cp "$compiler"/*.pas "$work/src/"
# The hive is the benchmark's own; the first coloured run stores the built-in style.
export LANTERNA_REGISTRY=$work/registry.sqlite
"$exe" "$work/src/symdef.pas" >/dev/null

files=("$work"/src/*.pas)
one_bytes=$(stat -c %s "$work/src/symdef.pas")
all_bytes=$(cat "${files[@]}" | wc -c)

# Mean seconds of one run of lanterna-convert with the arguments given. No
# shell in between, so a run of a few milliseconds is timed as it is.
mean_seconds() {
  if command -v hyperfine >/dev/null; then
    local command
    command=$(printf '%q ' "$exe" "$@")
    hyperfine -N --style none --warmup 2 --runs "$runs" --export-csv "$work/times.csv" \
      "$command" >/dev/null
    awk -F, 'NR == 2 { print $(NF - 6) }' "$work/times.csv"
  else
    "$exe" "$@" >/dev/null
    local start end
    start=$(date +%s.%N)
    for ((i = 0; i < runs; i++)); do "$exe" "$@" >/dev/null; done
    end=$(date +%s.%N)
    echo "($end - $start) / $runs" | bc -l
  fi
}

report() { # label, bytes, arguments...
  local label=$1 bytes=$2 seconds
  shift 2
  seconds=$(mean_seconds "$@")
  awk -v label="$label" -v bytes="$bytes" -v s="$seconds" \
    'BEGIN { printf "%-22s %9.1f ms %9.1f MB/s\n", label, s * 1000, bytes / 1e6 / s }'
}

printf '%s: %d files, %.1f MB; symdef.pas %.2f MB; mean of %s runs\n' \
  "$compiler" "${#files[@]}" "$(echo "$all_bytes / 1000000" | bc -l)" \
  "$(echo "$one_bytes / 1000000" | bc -l)" "$runs"
report "symdef.pas, coloured" "$one_bytes" "$work/src/symdef.pas"
report "symdef.pas, plain" "$one_bytes" --plain "$work/src/symdef.pas"
report "all files, coloured" "$all_bytes" "${files[@]}"
report "all files, plain" "$all_bytes" --plain "${files[@]}"
