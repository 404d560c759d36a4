#!/usr/bin/env bash
# Whether a page coloured through its style sheet (--css) looks the same as
# the classic page with FONT tags, in a real browser: headless Chromium
# draws both pages of each source at one fixed size and the two pictures are
# compared pixel by pixel. Prints "identical" or "different" with the box
# of the pixels that differ and a picture of each side to look at; exits 1
# when any source differs. A check by hand, never run by ctest: it needs the
# browser (Debian's chromium, installed here when missing).
#
#   scripts/css-browser-check.sh [SOURCE...]
#     SOURCE  Pascal sources to draw (default: tests/data/unit1.pas and the
#             golden inputs for comments, asm, reserved words and escapes)
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   CSS_CHECK_KEEP=folder  keep the pages and pictures there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

if [ $# -gt 0 ]; then
  sources=("$@")
else
  sources=(tests/data/unit1.pas tests/golden/input/comments.pas tests/golden/input/asm.pas
           tests/golden/input/reserved.pas tests/golden/input/escapes.pas)
fi

browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
  apt-get install -y chromium >/dev/null
  browser=$(command -v chromium)
fi

. scripts/convert-exe.sh
lanterna_convert_exe

work=${CSS_CHECK_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${CSS_CHECK_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
# The built-in style, in a store of this check's own.
export LANTERNA_REGISTRY=$work/registry.sqlite

# The same sources under the same names in two folders, so that the two
# pages of a source differ only by --css.
mkdir -p "$work/font" "$work/css"
for source in "${sources[@]}"; do
  cp "$source" "$work/font/"
  cp "$source" "$work/css/"
done
"$exe" --quiet --title name "$work/font"
"$exe" --quiet --title name --css "$work/css"

# shot <page> <png>: the page drawn at a fixed size, one device pixel per
# CSS pixel, without scroll bars, fonts hinted the same way every time.
shot() {
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --font-render-hinting=none --window-size=1000,1600 \
    --screenshot="$2" "file://$1" >/dev/null 2>&1
  [ -s "$2" ] || { echo "chromium drew nothing for $1" >&2; exit 1; }
}

# compare <a.png> <b.png>: "identical", or "different: N pixels in x0..x1,
# y0..y1". A small PNG reader (8-bit, not interlaced) stands in for an
# imaging library the machine may lack.
compare() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib

def pixels(path):
    data = open(path, 'rb').read()
    pos, idat, width, height, channels = 8, b'', 0, 0, 0
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or interlace:
                sys.exit(f'{path}: only 8-bit pictures without interlacing are read')
            channels = {0: 1, 2: 3, 4: 2, 6: 4}[colour]
        elif kind == b'IDAT':
            idat += body
        pos += 12 + size
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1: row[i] = (row[i] + a) & 255
            elif kind == 2: row[i] = (row[i] + b) & 255
            elif kind == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows

wa, ha, ca, a = pixels(sys.argv[1])
wb, hb, cb, b = pixels(sys.argv[2])
if (wa, ha, ca) != (wb, hb, cb):
    print(f'different: {wa}x{ha} against {wb}x{hb}')
    sys.exit(1)
box, count = None, 0
for y in range(ha):
    if a[y] == b[y]:
        continue
    for x in range(wa):
        if a[y][x * ca:(x + 1) * ca] != b[y][x * ca:(x + 1) * ca]:
            count += 1
            box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
if box is None:
    print('identical')
else:
    print(f'different: {count} pixels in x {box[0]}..{box[2]}, y {box[1]}..{box[3]}')
    sys.exit(1)
PY
}

status=0
for source in "${sources[@]}"; do
  name=$(basename "$source")
  page=${name%.*}.htm
  shot "$work/font/$page" "$work/font/${page%.htm}.png"
  shot "$work/css/$page" "$work/css/${page%.htm}.png"
  if verdict=$(compare "$work/font/${page%.htm}.png" "$work/css/${page%.htm}.png"); then
    echo "$name: $verdict"
  else
    echo "$name: $verdict (see $work/font/${page%.htm}.png and $work/css/${page%.htm}.png)"
    status=1
  fi
done
exit $status
