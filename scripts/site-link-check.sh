#!/usr/bin/env bash
# The link colours of published pages (--site) as Chromium computes them:
# for the built-in style and a dark one (#1E1E1E, made in a private store),
# the first link of a FONT page, of a --css page and of the index, its
# colour, the page's background and their WCAG contrast. Prints one line per
# page; exits 1 when any contrast is below 4.5:1 or a page has no link.
#
#   scripts/site-link-check.sh
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   SITE_CHECK_KEEP=folder keep the pages there
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/site-check-lib.sh
site_check_setup
make_sources "$work/src"

# The first link's colour and the background it is drawn on: the nearest
# element with a background of its own.
measure='var a = document.querySelector("a[href]");
if (!a) return "no link";
var e = a;
while (e && getComputedStyle(e).backgroundColor === "rgba(0, 0, 0, 0)") e = e.parentElement;
return [getComputedStyle(a).color, e ? getComputedStyle(e).backgroundColor : "none"];'

status=0
for style in built-in dark; do
  export LANTERNA_REGISTRY=$work/$style.sqlite
  make_store "$LANTERNA_REGISTRY" "$style"
  for kind in font css; do
    options=(--quiet --site --links --index --title name --output-dir "$work/$style-$kind")
    [ "$kind" = font ] || options+=(--css)
    "$exe" "${options[@]}" "$work/src"
  done
  for page in font/Main.htm css/Main.htm font/index.htm; do
    found=$(probe "$work/$style-${page%%/*}/${page#*/}" "$measure")
    if ! verdict=$(python3 - "$found" <<'PY'
import json, re, sys
found = json.loads(sys.argv[1])
if not isinstance(found, list):
    print(found)
    sys.exit(1)
def rgb(text):
    numbers = re.fullmatch(r'rgb\((\d+), (\d+), (\d+)\)', text)
    if not numbers:
        sys.exit(f'not a colour: {text}')
    return [int(n) / 255 for n in numbers.groups()]
def luminance(colour):
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in colour]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
link, back = (luminance(rgb(c)) for c in found)
ratio = (max(link, back) + 0.05) / (min(link, back) + 0.05)
print(f'link {found[0]} on {found[1]}: contrast {ratio:.2f}:1')
sys.exit(0 if ratio >= 4.5 else 1)
PY
    ); then
      status=1
      verdict="FAIL: $verdict"
    fi
    printf '%-9s %-15s %s\n' "$style" "$page" "$verdict"
  done
done
exit $status
