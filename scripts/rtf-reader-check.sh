#!/usr/bin/env bash
# Whether a real word processor reads the rich-text documents of
# lanterna-convert --to rtf as they are meant: headless LibreOffice (Debian's
# libreoffice-writer-nogui, and poppler-utils and ImageMagick, installed by
# scripts/install-deps.sh reader when missing)
#  1. converts the document of each source to text, which must be the source;
#  2. converts the document of reserved.pas to PDF, which pdftoppm draws: the
#     corner of the page must have the page colour (white) and some pixel the
#     reserved words' colour (#000080), which no other element of the
#     built-in style has.
# The text is compared after these changes only: the source's CR LF and CR
# become LF and a missing line end after its last line is added; the text's
# byte-order mark goes, and so does every U+2006 (six-per-em space), which
# LibreOffice puts before each blank of a run of blanks in a proportional
# font. The sources are the golden inputs that hold no NUL (where the
# engine's text ends) and no 8-bit bytes (which the code page decides),
# and a UTF-8 source written here.
# Prints "ok NAME" per check and exits 1 when any fails.
#
#   scripts/rtf-reader-check.sh
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   RTF_CHECK_KEEP=folder  keep the documents, texts and pictures there
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh reader

. scripts/convert-exe.sh
lanterna_convert_exe

work=${RTF_CHECK_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${RTF_CHECK_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
# The built-in style, in a store of this check's own, and a LibreOffice
# profile of its own, away from the user's.
export LANTERNA_REGISTRY=$work/registry.sqlite
profile=file://$work/profile

mkdir -p "$work/src"
for name in asm charcodes comments cronly escapes lfonly numbers reserved; do
  cp "tests/golden/input/$name.pas" "$work/src/"
done
# Characters of one, two, three and four bytes, a tab, and the three
# characters RTF escapes.
printf "{ Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 }\nconst S = 'na\xc3\xafve\\\\{}';\n\tx := 1;\n" \
  >"$work/src/utf8.pas"

sources=("$work"/src/*.pas)
"$exe" --quiet --to rtf "${sources[@]}"
documents=("${sources[@]%.pas}")
documents=("${documents[@]/%/.rtf}")

soffice() {
  command soffice --headless --norestore "-env:UserInstallation=$profile" "$@" >/dev/null 2>&1
}
soffice --convert-to 'txt:Text (encoded):UTF8,LF,,,' --outdir "$work/txt" "${documents[@]}"
soffice --convert-to pdf --outdir "$work/pdf" "$work/src/reserved.rtf"

failed=0
fail() {
  echo "FAILED: $*" >&2
  failed=1
}

checked=0
for source in "${sources[@]}"; do
  name=$(basename "$source" .pas)
  text=$work/txt/$name.txt
  if [ ! -f "$text" ]; then
    fail "$name: LibreOffice wrote no text"
    continue
  fi
  # CR LF and CR to LF, then a last line end when there is none.
  sed -e 's/\r$//' -e 's/\r/\n/g' "$source" | sed -e '$a\' >"$work/txt/$name.expected"
  sed -e '1s/^\xef\xbb\xbf//' -e 's/\xe2\x80\x86//g' "$text" >"$work/txt/$name.read"
  if cmp -s "$work/txt/$name.expected" "$work/txt/$name.read"; then
    echo "ok $name: the text is the source"
  else
    fail "$name: the text is not the source"
    diff "$work/txt/$name.expected" "$work/txt/$name.read" | cat -A | head -20 >&2 || true
  fi
  checked=$((checked + 1))
done
[ "$checked" -eq "${#sources[@]}" ] && [ "$checked" -gt 0 ] || fail "only $checked of ${#sources[@]} texts checked"

pdf=$work/pdf/reserved.pdf
if [ -f "$pdf" ]; then
  pdftoppm -r 100 -f 1 -l 1 "$pdf" "$work/pdf/reserved"
  picture=$work/pdf/reserved-1.ppm
  corner=$(convert "$picture" -format '%[hex:p{2,2}]' info:)
  if [ "$corner" = FFFFFF ]; then
    echo "ok reserved.pdf: the page has the page colour"
  else
    fail "reserved.pdf: the page's corner is #$corner, not #FFFFFF"
  fi
  navy=$(convert "$picture" -format %c histogram:info:- | grep -ci '#000080 ' || true)
  if [ "$navy" -gt 0 ]; then
    echo "ok reserved.pdf: the reserved words have their colour"
  else
    fail "reserved.pdf: no pixel has the reserved words' colour #000080"
  fi
else
  fail "LibreOffice wrote no PDF"
fi
exit "$failed"
