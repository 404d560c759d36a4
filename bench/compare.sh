#!/usr/bin/env bash
# lanterna-convert against the highlighters people use today, on one copy of
# the Free Pascal sources (Debian's fpc-source), one HTML page per source
# file, every tool in the same run. Prints a table of files, megabytes
# (10^6 bytes), seconds, MB/s, peak memory and each tool's time as a
# multiple of lanterna-convert --jobs 1, then the ratios and their goals in
# one table: --jobs 1 and --jobs 2 against writing their pages alone (cp -r
# of the pages to a new folder), --jobs 2 against --jobs 1, and a run over
# the pages of an earlier one against cp -r of those pages over themselves.
# A publishing run (every publishing option on) is timed against the
# default run, and the pages' total size with --css against the default's.
# The same table gives the fixed cost of a run (bench/store.sh), one large
# file (bench/bigfile.sh) and, when the release build has it, the engine's
# rate in memory (bench_engine), a guard against an earlier build's. Beside
# the goals it prints the processor time two jobs take against one. A
# benchmark, never run by ctest.
#
#   bench/compare.sh [--files N] [--skip-slow]
#     --files N    only the first N sources (byte order of their paths)
#     --skip-slow  leave out highlight and source-highlight (minutes each)
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   LANTERNA_BENCH_ENGINE_BASELINE=path  the bench_engine of the build before
#                          a change, for the engine's guard
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

limit=
skip_slow=
while [ $# -gt 0 ]; do
  case $1 in
    --files) limit=$2; shift 2 ;;
    --skip-slow) skip_slow=1; shift ;;
    *) echo "usage: $0 [--files N] [--skip-slow]" >&2; exit 2 ;;
  esac
done

bench/packages.sh fpc-source highlight source-highlight python3-pygments time

. scripts/convert-exe.sh
lanterna_convert_exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANTERNA_REGISTRY=$work/registry.sqlite

# The tree: every source of fpc-source, or the first --files of them, in
# their folders. Each tool converts a fresh copy of it.
. bench/fpc_tree.sh
copy_fpc_tree "$work" "$limit"
files=$(wc -l <"$work/sources")
bytes=$(cd "$work/tree" && tr '\n' '\0' <"$work/sources" | du -cb --files0-from=- | tail -n 1 | cut -f1)
largest=$(cd "$work/tree" && tr '\n' '\0' <"$work/sources" | du -b --files0-from=- | sort -n | tail -n 1 | cut -f1)
extensions=$(sed -n 's/.*\.\([^./]*\)$/\1/p' "$work/sources" | sort -u)

fresh_copy() { rm -rf "$work/run" "$work/site"; cp -r "$work/tree" "$work/run"; sync; }

# timed <label> <command...>: runs the command in $work/run, records its
# wall seconds and peak resident kilobytes (the largest of its processes).
# The table counts the sources' files and bytes unless files_of and
# bytes_of name others for the label.
declare -A seconds peak files_of bytes_of
labels=()
timed() {
  local label=$1 start end
  shift
  # GNU time gives peak memory; its clock counts in hundredths, too coarse.
  start=$EPOCHREALTIME
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/stderr" \
    || { echo "$label failed:" >&2; tail -n 5 "$work/stderr" >&2; exit 1; }
  end=$EPOCHREALTIME
  seconds[$label]=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
  peak[$label]=$(tail -n 1 "$work/time")
  labels+=("$label")
  sync
}

lanterna_run() { (cd "$work/run" && "$exe" --quiet "$@" .); }
highlight_run() {
  local extension
  for extension in $extensions; do
    mkdir -p "$work/run-out/$extension"
    (cd "$work/run" && highlight -q -B "*.$extension" -S pas -O html -d "$work/run-out/$extension")
  done
}
source_highlight_run() {
  # One process per folder, each page beside its source: the tool has no
  # search of its own, and one output folder for all would mix up names.
  (cd "$work/run" && sed 's|/[^/]*$||' "$work/sources" | sort -u | while read -r folder; do
     (cd "$folder" && find . -maxdepth 1 -type f -print0 | grep -zE '\.(pas|dpr|pp|lpr|dpk)$' \
        | xargs -0 source-highlight -q -s pascal -f html --output-dir=.)
   done)
}
pygments_run() { (cd "$work/run" && python3 "$root/bench/pygments_pages.py" <"$work/sources"); }

# /usr/bin/time starts a program, so the functions go through bash -c.
export work root exe extensions
export -f lanterna_run highlight_run source_highlight_run pygments_run

# Publishing: the whole tree with every publishing option on against the
# default run (one job each, timed one after the other), and the total size
# of the pages with --css against the default pages.
publish_all_run() {
  (cd "$work/run" && "$exe" --quiet --jobs 1 --output-dir "$work/site" --index --links \
     --line-numbers --css --title name --charset utf-8 .)
}
export -f publish_all_run
page_bytes() { find "$1" -name '*.htm' -print0 | du -cb --files0-from=- | tail -n 1 | cut -f1; }
publishing_runs() {
  fresh_copy; timed "publish: default --jobs 1" bash -c 'lanterna_run --jobs 1'
  default_page_bytes=$(page_bytes "$work/run")
  fresh_copy; rm -rf "$work/site"
  timed "publish: every option" bash -c publish_all_run
  rm -rf "$work/site"
  fresh_copy; (cd "$work/run" && "$exe" --quiet --css .)
  css_page_bytes=$(page_bytes "$work/run")
}
publishing_goals() {
  goal "time of every publishing option over the default run" \
    "$(awk -v a="${seconds["publish: every option"]}" -v b="${seconds["publish: default --jobs 1"]}" \
        'BEGIN { print a / b }')" "<=" 1.5
  goal "  the same, median of $rounds rounds ($(paste -sd' ' "$work/publish.ratios"))" \
    "$(median <"$work/publish.ratios")" "<=" 1.5
  awk -v c="$css_page_bytes" -v d="$default_page_bytes" 'BEGIN {
    printf "%-62s %9.2f  (%.1f MB against %.1f MB)\n", "total page size with --css over the default", c / d, c / 1e6, d / 1e6 }'
}

# The single-file benchmarks first, while the machine's page cache holds no
# pages of the tree; they print their ratios as "ratio NAME VALUE".
declare -A single
while read -r _ name value; do single[$name]=$value; done < <(
  { LANTERNA_CONVERT=$exe bench/store.sh; LANTERNA_CONVERT=$exe bench/bigfile.sh; } | grep '^ratio ')
# The engine's rate in memory is a guard, not a goal: a change may not lower
# it by more than 5%. LANTERNA_BENCH_ENGINE_BASELINE names the bench_engine
# of the build before the change; both are taken in this run.
engine_rate() { # <bench_engine> [FILTER]: MB/s of coloured pages (or FILTER's), one core
  "$1" --benchmark_filter="${2:-Coloured}" --benchmark_min_time=2 2>/dev/null \
    | sed -n 's/.*MB\/s=\([0-9.]*\)\/s.*/\1/p' | head -n 1
}
engine_mb_s=
engine_baseline_mb_s=
ansi_mb_s=
ansi256_mb_s=
rtf_mb_s=
engine=$root/build/release/bench/bench_engine
if [ -x "$engine" ]; then
  engine_mb_s=$(engine_rate "$engine")
  # The other formats against the coloured page, taken one after the other.
  ansi_mb_s=$(engine_rate "$engine" '^BM_AnsiPages$')
  ansi256_mb_s=$(engine_rate "$engine" '^BM_Ansi256Pages$')
  rtf_mb_s=$(engine_rate "$engine" '^BM_RtfPages$')
fi
[ -z "${LANTERNA_BENCH_ENGINE_BASELINE:-}" ] \
  || engine_baseline_mb_s=$(engine_rate "$LANTERNA_BENCH_ENGINE_BASELINE")
engine_guard() {
  if [ -z "$engine_mb_s" ]; then
    printf '%-66s %9s  %s\n' "engine, coloured pages in memory" "-" "NOT MEASURED (build bench_engine)"
  elif [ -z "$engine_baseline_mb_s" ]; then
    printf '%-66s %9.1f  %s\n' "engine, coloured pages in memory, one core (MB/s)" "$engine_mb_s" \
      "(guard: set LANTERNA_BENCH_ENGINE_BASELINE)"
  else
    goal "engine rate over the baseline's ($engine_mb_s over $engine_baseline_mb_s MB/s)" \
      "$(awk -v a="$engine_mb_s" -v b="$engine_baseline_mb_s" 'BEGIN { print a / b }')" ">=" 0.95
  fi
}
# A terminal page or rich-text document in memory at least half as fast as
# the coloured HTML page.
format_goal() { # <name> <MB/s>
  if [ -z "$engine_mb_s" ] || [ -z "$2" ]; then
    printf '%-66s %9s  %-8s %s\n' "engine, $1 pages over coloured pages in memory" "-" ">= 0.5" \
      "NOT MEASURED (build bench_engine)"
  else
    goal "engine, $1 over coloured pages ($(printf '%.0f over %.0f' "$2" "$engine_mb_s") MB/s)" \
      "$(awk -v a="$2" -v b="$engine_mb_s" 'BEGIN { print a / b }')" ">=" 0.5
  fi
}

# The style store is set up before anything is timed.
printf 'unit x;' >"$work/x.pas"
"$exe" "$work/x.pas" >/dev/null
timed "base: lanterna, 1 tiny file" "$exe" --quiet --jobs 1 "$work/x.pas"

rm -rf "$work/copy"
timed "cp -r" cp -r "$work/tree" "$work/copy"
rm -rf "$work/copy"
fresh_copy; timed "lanterna --jobs 1" bash -c 'lanterna_run --jobs 1'
# Again over the pages just written, which are all replaced; against cp -r
# of the same pages over a copy of themselves, which truncates and rewrites
# each one.
timed "lanterna --jobs 1, over pages" bash -c 'lanterna_run --jobs 1'
rm -rf "$work/pages" "$work/pages-copy"
mkdir "$work/pages"
(cd "$work/run" && find . -type f -name '*.htm' -print0 | xargs -0 cp --parents -t "$work/pages")
cp -r "$work/pages" "$work/pages-copy"
sync
page_label="cp -r, pages over themselves"
files_of[$page_label]=$(find "$work/pages" -type f | wc -l)
bytes_of[$page_label]=$(du -sb "$work/pages" | cut -f1)
timed "$page_label" cp -r "$work/pages/." "$work/pages-copy"
rm -rf "$work/pages-copy"
files_of["cp -r, pages to a new folder"]=${files_of[$page_label]}
bytes_of["cp -r, pages to a new folder"]=${bytes_of[$page_label]}
timed "cp -r, pages to a new folder" cp -r "$work/pages" "$work/pages-copy"
rm -rf "$work/pages" "$work/pages-copy"
fresh_copy; timed "lanterna --jobs 2" bash -c 'lanterna_run --jobs 2'
fresh_copy; timed "lanterna --plain --jobs 1" bash -c 'lanterna_run --plain --jobs 1'
fresh_copy; timed "pygments (API)" bash -c pygments_run
if [ -z "$skip_slow" ]; then
  fresh_copy; rm -rf "$work/run-out"
  timed "highlight -B" bash -c highlight_run
  fresh_copy
  timed "source-highlight" bash -c source_highlight_run
fi
publishing_runs
rm -rf "$work/run" "$work/run-out"

# A shared machine drifts between one timed run and the next, by more than
# the ratios the goals ask for: each of these ratios is also taken in short
# rounds, each command on a fresh copy, the order swapped every round, and
# the median reported.
rounds=${LANTERNA_BENCH_ROUNDS:-5}
median() { sort -g | awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
wall() { # <function>: wall seconds of one run on a fresh copy
  local start
  fresh_copy
  start=$EPOCHREALTIME
  bash -c "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.4f\n", b - a }'
}
round_ratios() { # <name> <function a> <function b>: $work/<name>.{a,b,ratios}
  local i ta tb
  : >"$work/$1.a"; : >"$work/$1.b"; : >"$work/$1.ratios"
  for i in $(seq "$rounds"); do
    if [ $((i % 2)) = 1 ]; then ta=$(wall "$2"); tb=$(wall "$3"); else tb=$(wall "$3"); ta=$(wall "$2"); fi
    echo "$ta" >>"$work/$1.a"; echo "$tb" >>"$work/$1.b"
    awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.4f\n", a / b }' >>"$work/$1.ratios"
  done
}
round_ratios jobs 'lanterna_run --jobs 1' 'lanterna_run --jobs 2'
# The processor time (user and system) a run takes with two jobs against
# one: what is spent twice over when two threads work at once. Two cores
# give --jobs 2 at most twice the speed of one over that ratio.
cpu_seconds() { # <function>: user and system seconds of one run on a fresh copy
  fresh_copy
  /usr/bin/time -f '%U %S' -o "$work/cpu" bash -c "$1" >/dev/null 2>&1 || { echo "$1 failed" >&2; exit 1; }
  awk '{ printf "%.2f\n", $1 + $2 }' "$work/cpu"
}
: >"$work/cpu.ratios"
for i in $(seq "$rounds"); do
  cpu_one=$(cpu_seconds 'lanterna_run --jobs 1')
  awk -v a="$(cpu_seconds 'lanterna_run --jobs 2')" -v b="$cpu_one" 'BEGIN { printf "%.4f\n", a / b }' \
    >>"$work/cpu.ratios"
done
round_ratios publish publish_all_run 'lanterna_run --jobs 1'
rm -rf "$work/run" "$work/site"

mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1e6 }')
echo
echo "$fpcsrc: $files sources, $mb MB, largest $(awk -v b="$largest" 'BEGIN { printf "%.2f", b / 1e6 }') MB; $(nproc) cores"
printf '%-30s %6s %7s %9s %9s %9s %12s\n' tool files MB seconds MB/s "peak MB" "x lanterna"
one=${seconds["lanterna --jobs 1"]}
for label in "${labels[@]}"; do
  case $label in base:*) n=1; size=7 ;; *) n=${files_of[$label]:-$files}; size=${bytes_of[$label]:-$bytes} ;; esac
  awk -v l="$label" -v n="$n" -v b="$size" -v s="${seconds[$label]}" -v k="${peak[$label]}" -v one="$one" \
    'BEGIN { t = s > 0 ? s : 0.005
             printf "%-30s %6d %7.1f %9.3f %9.1f %9.1f %12.2f\n", l, n, b / 1e6, s, b / 1e6 / t, k / 1024, s / one }'
done

echo
fastest_other=
for label in "pygments (API)" "highlight -B" "source-highlight"; do
  [ -n "${seconds[$label]:-}" ] || continue
  if [ -z "$fastest_other" ] || awk -v a="${seconds[$label]}" -v b="${seconds[$fastest_other]}" 'BEGIN { exit !(a < b) }'; then
    fastest_other=$label
  fi
done
goal() { # <text> <value> <op> <limit>
  awk -v t="$1" -v v="$2" -v op="$3" -v lim="$4" 'BEGIN {
    met = (op == ">=") ? v >= lim : v <= lim
    printf "%-66s %9.2f  %-8s %s\n", t, v, op " " lim, met ? "met" : "NOT MET" }'
}
printf '%-66s %9s  %-8s %s\n' ratio value goal ""
goal "tiny unit, coloured over --plain (existing store)" "${single[tiny-coloured-over-plain]}" "<=" 1.5
goal "tiny unit, coloured over highlight" "${single[tiny-coloured-over-highlight]}" "<=" 1
goal "tiny unit, first run (store created) over a later run" "${single[first-over-later-run]}" "<=" 2
goal "8.7 MB file, highlight over lanterna" "${single[bigfile-highlight-over-lanterna]}" ">=" 40
goal "8.7 MB file, standard input to standard output over its page" "${single[bigfile-stdin-over-page]}" "<=" 1.2
goal "8.7 MB file, standard input to /dev/null over its page" "${single[bigfile-stdin-to-null-over-page]}" "<=" 1.2
goal "8.7 MB file, peak memory above the source (MB)" "${single[bigfile-peak-above-source-MB]}" "<=" 16
engine_guard
format_goal ANSI "$ansi_mb_s"
format_goal ansi256 "$ansi256_mb_s"
format_goal RTF "$rtf_mb_s"
awk -v a="${seconds[$fastest_other]}" -v b="$one" -v o="$fastest_other" 'BEGIN {
  printf "%-66s %9.2f  (no goal)\n", "throughput, --jobs 1, over the fastest other (" o ")", a / b }'
# Writing the pages is most of a run: the run is weighed against the time of
# writing its pages alone (cp -r of them into a new folder), nothing else.
copy_seconds=${seconds["cp -r, pages to a new folder"]}
one_median=$(median <"$work/jobs.a")
goal "time of --jobs 1 over cp -r of its pages to a new folder" \
  "$(awk -v a="$one" -v b="$copy_seconds" 'BEGIN { print a / b }')" "<=" 1.25
goal "  the same, --jobs 1 the median of $rounds runs ($one_median s)" \
  "$(awk -v a="$one_median" -v b="$copy_seconds" 'BEGIN { print a / b }')" "<=" 1.25
goal "time of --jobs 2 over cp -r of its pages to a new folder" \
  "$(awk -v a="${seconds["lanterna --jobs 2"]}" -v b="$copy_seconds" 'BEGIN { print a / b }')" "<=" 1
goal "speed-up of --jobs 2 over --jobs 1" \
  "$(awk -v a="$one" -v b="${seconds["lanterna --jobs 2"]}" 'BEGIN { print a / b }')" ">=" 1.8
goal "  the same, median of $rounds rounds ($(paste -sd' ' "$work/jobs.ratios"))" \
  "$(median <"$work/jobs.ratios")" ">=" 1.8
awk -v r="$(median <"$work/cpu.ratios")" -v all="$(paste -sd' ' "$work/cpu.ratios")" 'BEGIN {
  printf "%-66s %9.2f  (no goal)\n", "  processor time of --jobs 2 over --jobs 1 (" all ")", r
  printf "%-66s %9.2f  >= 1.8    %s\n", "  at most: two cores over that", 2 / r, (2 / r >= 1.8 ? "met" : "NOT MET") }'
goal "time of --jobs 1 over its own pages, over cp -r of the pages" \
  "$(awk -v a="${seconds["lanterna --jobs 1, over pages"]}" -v b="${seconds[$page_label]}" \
      'BEGIN { print a / b }')" "<=" 3
goal "time of --jobs 2 over cp -r" \
  "$(awk -v a="${seconds["lanterna --jobs 2"]}" -v b="${seconds["cp -r"]}" 'BEGIN { print a / b }')" "<=" 4
goal "peak memory of --jobs 1 above the base, over the largest file" \
  "$(awk -v p="${peak["lanterna --jobs 1"]}" -v base="${peak["base: lanterna, 1 tiny file"]}" -v l="$largest" \
      'BEGIN { print (p - base) * 1024 / l }')" "<=" 10
publishing_goals
