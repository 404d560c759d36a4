#!/usr/bin/env bash
# Every source of the Free Pascal tree (Debian's fpc-source) through
# lanterna-convert --syntax modern --fragment, and a check that no page lost
# or gained a byte: its PRE block with the tags taken out and the three
# escapes undone is the source, line by line (up to a NUL, where a page
# ends). Fails when a page differs, when a source has no page, or when there
# were no sources. Not run by ctest: the tree takes a minute or two.
#
#   bench/modern_lossless.sh [--files N] [--syntax classic|modern]
#     --files N   only the first N sources (byte order of their paths)
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
set -euo pipefail
cd "$(dirname "$0")/.."

limit=
syntax=modern
while [ $# -gt 0 ]; do
  case $1 in
    --files) limit=$2; shift 2 ;;
    --syntax) syntax=$2; shift 2 ;;
    *) echo "usage: $0 [--files N] [--syntax classic|modern]" >&2; exit 2 ;;
  esac
done

bench/packages.sh fpc-source python3

. scripts/convert-exe.sh
lanterna_convert_exe

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANTERNA_REGISTRY=$work/registry.sqlite

. bench/fpc_tree.sh
copy_fpc_tree "$work" "$limit"

(cd "$work/tree" && "$exe" --quiet --jobs "${LANTERNA_JOBS:-3}" --syntax "$syntax" --fragment .)

python3 - "$work/tree" "$work/sources" "$syntax" <<'PY'
import re, sys

tree, sources, syntax = sys.argv[1:]
tag = re.compile(rb"<[^>]*>")
breaks = re.compile(rb"\r\n|\r|\n")

def lines_of(text):
    lines = breaks.split(text)
    # A text ending with a line break has no line after it.
    if lines and lines[-1] == b"":
        lines.pop()
    return lines

def source_lines(path):
    text = open(path, "rb").read()
    return lines_of(text.split(b"\0", 1)[0])

def page_lines(path):
    page = open(path, "rb").read()
    # The PRE block's first two lines and last two are its frame.
    lines = lines_of(page)[2:-2]
    text = tag.sub(b"", b"\n".join(lines))
    text = text.replace(b"&lt;", b"<").replace(b"&gt;", b">").replace(b"&amp;", b"&")
    return text.split(b"\n") if lines else []

checked = 0
lost = []
for name in open(sources, "rb").read().decode("latin-1").splitlines():
    source = f"{tree}/{name}"
    page = re.sub(r"\.[^./]*$", "", source) + ".htm"
    try:
        if page_lines(page) != source_lines(source):
            lost.append(name)
    except FileNotFoundError:
        lost.append(name + " (no page)")
    checked += 1

for name in lost[:20]:
    print("differs:", name)
print(f"{checked} sources, {checked - len(lost)} pages with every byte, "
      f"{len(lost)} that differ (--syntax {syntax})")
sys.exit(1 if lost or checked == 0 else 0)
PY
