#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#  0. every C++ file in the house format (.clang-format), and the check itself
#     on an exported copy without git;
#  1. release build, all suites through ctest, and the rich-text documents
#     read by a word processor (scripts/rtf-reader-check.sh), and the
#     published look in Chromium (link contrast, copying, font fallback);
#  2. the engine's plain byte scans, built instead of the SSE2 ones, under
#     the engine's and the command line's suites (what other machines run);
#  3. a cross-build for 64-bit ARM Linux, whose toolkit-free suites (support,
#     convert, styles, shell, cli) run under qemu's user-mode emulator: a
#     machine where char is unsigned and the plain byte scans are the ones
#     built;
#  4. the core and its suites again under AddressSanitizer and UBSan;
#  5. a short libFuzzer run of each fuzz target (clang, sanitizers on), one
#     of which holds the SSE2 and the plain scans side by side;
#  6. the Windows cross-build, its suites under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh all arm64
jobs=${LANTERNA_JOBS:-$(nproc)}
fuzz_seconds=${LANTERNA_FUZZ_SECONDS:-30}

# Each step's heading says how long the one before it took, so a run's log
# shows what every step adds to CI.
step_started=
step() {
  [ -n "$step_started" ] && printf '(%d s)\n' $((SECONDS - step_started))
  step_started=$SECONDS
  printf '\n== %s ==\n' "$*"
}

step "house format"
scripts/format.sh --check
tests/scripts/format_check_test.sh "$PWD"

step "release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

step "rich-text documents in LibreOffice"
LANTERNA_CONVERT=build/release/cli/lanterna-convert scripts/rtf-reader-check.sh

step "published look in Chromium"
for check in site-link-check copy-check font-fallback-check; do
  LANTERNA_CONVERT=build/release/cli/lanterna-convert "scripts/$check.sh"
done

step "plain byte scans (no SSE2): engine and command-line suites"
cmake --preset scalar >/dev/null
cmake --build --preset scalar -j "$jobs"
ctest --preset scalar -j "$jobs"

step "ARM64 cross-build, toolkit-free suites under qemu"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64 -j "$jobs"
ctest --preset arm64 -j "$jobs"

step "sanitizer build and tests"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

step "fuzzing (${fuzz_seconds}s per target)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
targets=()
for target in build/fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "FAILED: the fuzz build made no fuzz target" >&2
  exit 1
fi
for target in "${targets[@]}"; do
  corpus=$(mktemp -d)
  log=$(mktemp)
  if ! "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" fuzz/corpus tests/data >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAILED: $target found a crash or a broken round trip" >&2
    exit 1
  fi
  echo "$(basename "$target"): $(grep -E '^Done' "$log")"
  rm -rf "$corpus" "$log"
done

step "windows cross-build under Wine"
scripts/test-windows.sh

step "all tests passed"
