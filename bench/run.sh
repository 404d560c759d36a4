#!/usr/bin/env bash
# Builds the benchmarks (release) and runs them on the Free Pascal sources,
# installing Debian's fpc-source first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if ! dpkg-query -W -f='${Status}' fpc-source 2>/dev/null | grep -q 'install ok installed'; then
  sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends fpc-source
fi
cmake --preset release >/dev/null
cmake --build --preset release --target bench_engine bench_peak_memory
echo "== engine: pages in memory, one core =="
taskset -c 0 build/release/bench/bench_engine --benchmark_min_time=2
echo "== peak memory for the largest file =="
build/release/bench/bench_peak_memory
