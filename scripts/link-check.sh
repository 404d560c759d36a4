#!/usr/bin/env bash
# Publishes the Free Pascal sources with every publishing option and checks
# the links of the pages: it counts the links, the include links, the
# broken links and the pages that link to themselves (both must be none),
# and the sources that got a page of their own against all sources. Exits 1
# when a check fails or has nothing to check.
#
#   scripts/link-check.sh [FPC_SOURCE_TREE]
#     FPC_SOURCE_TREE  default /usr/share/fpcsrc/3.2.2; its rtl folder is
#                      published first, then the whole tree
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   LANTERNA_JOBS=N        pages made at a time (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
tree=${1:-/usr/share/fpcsrc/3.2.2}
[ -d "$tree/rtl" ] || { echo "FAILED: no Free Pascal sources at $tree" >&2; exit 1; }
command -v python3 >/dev/null || { echo "FAILED: python3 is missing" >&2; exit 1; }

. scripts/convert-exe.sh
lanterna_convert_exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANTERNA_REGISTRY=$work/registry.sqlite
extensions=pas,pp,inc
failed=0

# publish NAME SOURCES NAMING [OPTION...]: the pages of SOURCES, checked.
publish() {
  local name=$1 sources=$2 naming=$3
  shift 3
  echo "== $name"
  local site=$work/$name
  local rc=0
  "$exe" --output-dir "$site" --index --links --line-numbers --css --title name \
    --ext "$extensions" --jobs "${LANTERNA_JOBS:-3}" "$@" "$sources" \
    >"$work/$name.out" 2>"$work/$name.err" || rc=$?
  echo "exit status: $rc"
  echo "pages named on standard output: $(wc -l <"$work/$name.out")"
  echo "pages named twice: $(sort "$work/$name.out" | uniq -d | wc -l)"
  echo "shared-page messages: $(grep -c ' share the page ' "$work/$name.err" || true)"
  [ "$rc" -eq 0 ] || { failed=1; head -5 "$work/$name.err" >&2; }
  [ -z "$(sort "$work/$name.out" | uniq -d)" ] || failed=1
  scripts/link-checker.py "$site" "$sources" "$extensions" "$naming" || failed=1
}

publish rtl "$tree/rtl" replace
publish rtl-keep-extension "$tree/rtl" keep --keep-extension
publish tree "$tree" replace
publish tree-keep-extension "$tree" keep --keep-extension
[ "$failed" -eq 0 ] && echo "link check passed" || { echo "FAILED: link check" >&2; exit 1; }
