#!/usr/bin/env bash
# Pictures of the published look (--site) for the documentation: a --css
# page with line numbers and a unit link, and its index, in the built-in
# style and in the shipped Mono Dark style, drawn by headless
# Chromium into docs/site-page.png, docs/site-index.png,
# docs/site-page-dark.png and docs/site-index-dark.png.
#
#   scripts/site-screenshots.sh
#   LANTERNA_CONVERT=path  a built lanterna-convert (default: build the
#                          release preset)
#   SITE_CHECK_KEEP=folder keep the pages there
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. scripts/site-check-lib.sh
site_check_setup
make_sources "$work/src"
# Two folders, so that the index shows its contents list and sections.
mkdir "$work/src/lib"
mv "$work/src/Shapes.pas" "$work/src/lib/"
for style in built-in dark; do
  export LANTERNA_REGISTRY=$work/$style.sqlite
  make_store "$LANTERNA_REGISTRY" "$style"
  "$exe" "${style_options[@]}" --quiet --site --css --line-numbers --links --index --anchors \
    --index-title "Shapes, a small example" --title name \
    --output-dir "$work/$style/site" "$work/src"
  suffix=$([ "$style" = dark ] && echo -dark || true)
  shot "$work/$style/site/Main.htm" "$root/docs/site-page$suffix.png"
  shot "$work/$style/site/index.htm" "$root/docs/site-index$suffix.png"
  echo "docs/site-page$suffix.png docs/site-index$suffix.png"
done
