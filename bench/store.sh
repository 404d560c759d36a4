#!/usr/bin/env bash
# The fixed cost of the style store per run of lanterna-convert, on a 4-line
# unit: openings of the hive (strace), then with hyperfine a coloured run
# against --plain on an existing store, and a first run (store created)
# against a later run. Ratios come from one hyperfine run each, so a loaded
# machine slows both sides alike. A benchmark, never run by ctest.
#
# LANTERNA_CONVERT names the program to time (default: the release build);
# LANTERNA_BENCH_RUNS the number of runs.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${LANTERNA_BENCH_RUNS:-50}

command -v hyperfine >/dev/null || bench/packages.sh hyperfine >/dev/null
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
"$exe" -q "$work/tiny.pas"
hyperfine -N --warmup 5 --runs "$runs" \
  "$(q "$exe" -q "$work/tiny.pas")" "$(q "$exe" -q --plain "$work/tiny.pas")"
# The first run's store is removed before each run, outside the timing.
hyperfine -N --warmup 3 --runs "$runs" \
  --prepare "rm -f $(q "$LANTERNA_REGISTRY")" -n "first run" "$(q "$exe" -q "$work/tiny.pas")" \
  --prepare "true" -n "later run" "$(q "$exe" -q "$work/tiny.pas")"
