# Sourced by the browser checks of the published look (--site): the built
# program, headless Chromium, a dark style in a private store, a small tree
# of units that link to each other, and a way to run a script in a page and
# read what it found.
. scripts/convert-exe.sh

# site_check_setup: sets exe, browser and work (a fresh folder removed on
# exit unless SITE_CHECK_KEEP names one to keep). The browser is installed
# when missing; if it still cannot be found the check fails: without it
# there is nothing to check.
site_check_setup() {
  scripts/install-deps.sh browser
  browser=$(command -v chromium || true)
  if [ -z "$browser" ]; then
    echo "FAIL: chromium is not installed (scripts/install-deps.sh browser installs it)" >&2
    exit 1
  fi
  lanterna_convert_exe
  work=${SITE_CHECK_KEEP:-$(mktemp -d)}
  mkdir -p "$work"
  [ -n "${SITE_CHECK_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
}

# make_store <file> built-in|dark: a settings store holding only style 0,
# the built-in style, or that style turned into a dark one: #1E1E1E
# behind light text, as dark editor themes have it.
make_store() {
  rm -f "$1"
  LANTERNA_REGISTRY=$1 "$exe" --list-styles >/dev/null
  [ "$2" = dark ] || return 0
  python3 - "$1" <<'PY'
import sqlite3, sys
colours = {'Background': '1E1E1E', 'Identifier': 'D4D4D4', 'Reserved': '569CD6',
           'Comment': '6A9955', 'Symbol': 'D4D4D4', 'String': 'CE9178',
           'Number': 'B5CEA8', 'Assembler': 'C586C0'}
db = sqlite3.connect(sys.argv[1])
style = db.execute("SELECT id FROM hive_keys WHERE name = 'Style_0'").fetchone()[0]
db.execute("UPDATE hive_values SET data = ? WHERE key = ? AND name = 'Name'",
           ('Dark'.encode() + b'\0', style))
db.execute("UPDATE hive_values SET data = ? WHERE key = ? AND name = 'Font Name'",
           ('Tahoma'.encode() + b'\0', style))
for element, rgb in colours.items():
    key = db.execute('SELECT id FROM hive_keys WHERE parent = ? AND name = ?',
                     (style, element)).fetchone()[0]
    # A colour is the DWORD 0x00BBGGRR: its bytes are red, green, blue, 0.
    changed = db.execute("UPDATE hive_values SET data = ? WHERE key = ? AND name = 'Color'",
                         (bytes.fromhex(rgb) + b'\0', key)).rowcount
    if changed != 1:
        sys.exit(f'no colour for {element} in the store')
db.commit()
PY
}

# make_sources <folder>: a unit, a program that uses it, and lines of equal
# length in letters of very different widths.
make_sources() {
  mkdir -p "$1"
  printf '%s\r\n' 'unit Shapes;' '' 'interface' '' '{ widths: iiiiiiiiiiii }' \
    '{ widths: WWWWWWWWWWWW }' 'function Area(W, H: Integer): Integer;' '' \
    'implementation' '' 'function Area(W, H: Integer): Integer;' 'begin' \
    "  Result := W * H; // 'area'" 'end;' '' 'end.' >"$1/Shapes.pas"
  printf '%s\r\n' 'program Main;' '' '{ Prints the area of a few shapes. }' 'uses Shapes;' '' \
    'const' "  Greeting = 'Areas:';" '  Sizes: array[0..2] of Integer = (2, 3, $10);' '' 'var' \
    '  N: Integer;' 'begin' '  WriteLn(Greeting);' '  for N := Low(Sizes) to High(Sizes) do' \
    '    WriteLn(N, #9, Area(Sizes[N], 3)); // width 3' 'end.' >"$1/Main.pas"
}

# probe <page> <script>: runs the JavaScript `script` at the end of a copy
# of `page` and prints what it left as the text of an element with the id
# "probe", as JSON (which keeps every character as it was).
probe() {
  local copy=${1%.htm}.probe.htm
  python3 - "$1" "$copy" "$2" <<'PY'
import sys
page = open(sys.argv[1], 'rb').read()
script = ('<SCRIPT>(function(){var found;try{found=(function(){' + sys.argv[3]
          + '})();}catch(e){found="error: "+e;}var out=document.createElement("div");'
          'out.id="probe";out.hidden=true;out.textContent=JSON.stringify(found);'
          'document.body.appendChild(out);})();</SCRIPT>\r\n').encode()
at = page.rfind(b'</BODY>')
if at < 0:
    sys.exit(sys.argv[1] + ' has no </BODY>')
open(sys.argv[2], 'wb').write(page[:at] + script + page[at:])
PY
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --window-size=1000,800 --dump-dom "file://$copy" 2>/dev/null |
    python3 -c '
import html, json, re, sys
dom = sys.stdin.read()
found = re.search(r"<div id=\"probe\" hidden=\"\">(.*?)</div>", dom, re.S)
if not found:
    sys.exit("the page left no result")
print(html.unescape(found.group(1)))'
}

# shot <page> <png>: the page drawn at a fixed size.
shot() {
  "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars \
    --force-device-scale-factor=1 --font-render-hinting=none --window-size=900,560 \
    --screenshot="$2" "file://$1" >/dev/null 2>&1
  [ -s "$2" ] || { echo "FAIL: chromium drew nothing for $1" >&2; exit 1; }
}
