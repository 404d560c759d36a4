# Sourced by the benchmarks that convert a copy of the Free Pascal sources.
# copy_fpc_tree WORK [N]: every source of the newest fpc-source (or the first
# N, in byte order of their paths) listed in WORK/all and WORK/sources and
# copied, in their folders, to WORK/tree; sets fpcsrc to the source folder.
copy_fpc_tree() {
  local work=$1 limit=${2:-}
  fpcsrc=$(ls -d /usr/share/fpcsrc/* | sort -V | tail -n 1)
  (cd "$fpcsrc" && find . -type f \( -iname '*.pas' -o -iname '*.dpr' -o -iname '*.pp' \
     -o -iname '*.lpr' -o -iname '*.dpk' \) | LC_ALL=C sort) >"$work/all"
  if [ -n "$limit" ]; then head -n "$limit" "$work/all" >"$work/sources"; else cp "$work/all" "$work/sources"; fi
  mkdir "$work/tree"
  (cd "$fpcsrc" && tr '\n' '\0' <"$work/sources" | xargs -0 cp --parents -t "$work/tree")
}
