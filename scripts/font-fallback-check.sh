#!/usr/bin/env bash
# Whether a published page (--site) stays fixed-pitch on a machine without
# the style's font: the built-in style's Tahoma must be missing here, and in
# Chromium two source lines of the same length, one of i's and one of W's,
# must be drawn equally wide, in a FONT page and in a --css page. The same
# pages without --site are measured too and must differ, or the check could
# not have told. Prints the widths and the font each page asks for; exits 1
# on any failure.
#
#   scripts/font-fallback-check.sh
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   SITE_CHECK_KEEP=folder keep the pages there
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/site-check-lib.sh
site_check_setup
if [ -n "$(fc-list :family=Tahoma)" ]; then
  echo "FAIL: Tahoma is installed, so its absence cannot be checked here" >&2
  exit 1
fi
make_sources "$work/src"
export LANTERNA_REGISTRY=$work/built-in.sqlite
make_store "$LANTERNA_REGISTRY" built-in

# The widths of the two lines' text and the font family their text is in.
measure='function widthOf(text) {
  var walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (var node; (node = walk.nextNode());) {
    if (node.data.indexOf(text) < 0) continue;
    var range = document.createRange();
    range.selectNodeContents(node);
    return [range.getBoundingClientRect().width, getComputedStyle(node.parentElement).fontFamily];
  }
  throw "no line with " + text;
}
var narrow = widthOf("{ widths: iiiiiiiiiiii }"), wide = widthOf("{ widths: WWWWWWWWWWWW }");
return [narrow[0], wide[0], narrow[1]];'

status=0
for look in site classic; do
  for kind in font css; do
    options=(--quiet --title name --output-dir "$work/$look-$kind")
    [ "$look" = classic ] || options+=(--site)
    [ "$kind" = font ] || options+=(--css)
    "$exe" "${options[@]}" "$work/src"
    found=$(probe "$work/$look-$kind/Shapes.htm" "$measure")
    if ! verdict=$(python3 - "$found" "$look" <<'PY'
import json, sys
found, look = json.loads(sys.argv[1]), sys.argv[2]
if not isinstance(found, list):
    print(found)
    sys.exit(1)
narrow, wide, family = found
same = abs(narrow - wide) < 0.01
print(f'{narrow:.2f}px and {wide:.2f}px wide in {family}')
# The published look must be fixed-pitch; the classic page, whose one face
# is missing, must not be, or the measure could not tell them apart.
sys.exit(0 if same == (look == 'site') else 1)
PY
    ); then
      status=1
      verdict="FAIL: $verdict"
    fi
    printf '%-7s %-4s page: %s\n' "$look" "$kind" "$verdict"
  done
done
exit $status
