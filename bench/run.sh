#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them on the Free Pascal sources,
# installing Debian's fpc-source first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bench/packages.sh fpc-source
cmake --preset release >/dev/null
cmake --build --preset release --target bench_engine bench_peak_memory
echo "== engine: pages in memory, one core =="
taskset -c 0 build/release/bench/bench_engine --benchmark_min_time=2
echo "== peak memory for the largest file =="
build/release/bench/bench_peak_memory
