#!/usr/bin/env bash
# Whether selecting a published --css page's source in Chromium and copying
# it gives the source back, line numbers left out: each source is published
# with --site --css --line-numbers --links, its PRE element selected whole
# (getSelection().selectAllChildren) and the selection's text compared with
# the source, line ends as the browser reads them (CR LF and CR are LF, and
# the last line's end is not selected).
# Prints one line per source; exits 1 on any difference, or when there is no
# source to check.
#
#   scripts/copy-check.sh [SOURCE...]
#     SOURCE  ASCII Pascal sources (default: tests/data/unit1.pas and the
#             golden inputs without NUL or 8-bit bytes)
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   SITE_CHECK_KEEP=folder keep the pages there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
if [ $# -gt 0 ]; then
  sources=("$@")
else
  sources=(tests/data/unit1.pas)
  for input in tests/golden/input/*.pas; do
    case $(basename "$input") in nulbyte.pas | eightbit.pas) ;; *) sources+=("$input") ;; esac
  done
fi
. scripts/site-check-lib.sh
site_check_setup
make_sources "$work/src"
for source in "${sources[@]}"; do
  cp "$source" "$work/src/"
done
export LANTERNA_REGISTRY=$work/built-in.sqlite
make_store "$LANTERNA_REGISTRY" built-in
"$exe" --quiet --site --css --line-numbers --links --title name --output-dir "$work/site" "$work/src"

select='var pre = document.querySelector("pre");
getSelection().selectAllChildren(pre);
return getSelection().toString();'

checked=0
status=0
for source in "$work"/src/*.pas; do
  name=$(basename "$source")
  page=$work/site/${name%.pas}.htm
  copied=$(probe "$page" "$select")
  if verdict=$(python3 - "$source" "$copied" <<'PY'
import json, sys
source = open(sys.argv[1], 'rb').read().decode('ascii')
source = source.replace('\r\n', '\n').replace('\r', '\n')
# Chromium's selection text ends a PRE block without the line end of its
# last line, whatever the block holds.
source = source.removesuffix('\n')
copied = json.loads(sys.argv[2])
if copied == source:
    print(f'same as the source ({len(source.splitlines())} lines)')
    sys.exit(0)
lines, got = source.split('\n'), copied.split('\n')
for n, (want, have) in enumerate(zip(lines, got), 1):
    if want != have:
        print(f'differs at line {n}: {have!r} for {want!r}')
        break
else:
    print(f'{len(got)} lines copied for {len(lines)}')
sys.exit(1)
PY
  ); then
    echo "$name: $verdict"
  else
    echo "$name: FAIL: $verdict (see $page)"
    status=1
  fi
  checked=$((checked + 1))
done
if [ "$checked" -eq 0 ]; then
  echo "FAIL: no source to check" >&2
  exit 1
fi
exit $status
