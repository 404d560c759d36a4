#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds examples/ against that
# prefix alone (a copy outside the source tree, found through
# find_package(Lanterna) and nothing else), and requires the example's page
# of tests/data/unit1.pas to be the reference page but for the title and the
# generator stamp, and its rich-text document to be lanterna-convert's. The
# arguments after the two folders go to the example's
# configuration (the build's compiler and flags).
#   check_library.sh BUILD_DIR SOURCE_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
build=$1
source=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAILED: $*" >&2; exit 1; }

for tool in cmake ninja c++ cmp sed; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in include/lanterna/lanterna.h lib/liblanterna_engine.a \
            lib/cmake/Lanterna/LanternaConfig.cmake lib/cmake/Lanterna/LanternaConfigVersion.cmake \
            lib/cmake/Lanterna/LanternaTargets.cmake; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# The desktop programs' install stays as it was.
for file in bin/lanterna-convert share/man/man1/lanterna-convert.1.gz; do
  [ -f "$prefix/$file" ] || fail "$file is no longer installed"
done

cp -r "$source/examples" "$work/examples"
cmake -S "$work/examples" -B "$work/examples-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
      -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/configure.log" 2>&1 \
  || { cat "$work/configure.log" >&2; fail "examples/ does not configure against the prefix"; }
cmake --build "$work/examples-build" >"$work/build.log" 2>&1 \
  || { cat "$work/build.log" >&2; fail "examples/ does not build against the prefix"; }
commands="$work/examples-build/compile_commands.json"
[ -s "$commands" ] || fail "the example's build wrote no compile commands"
if grep -qF "$source" "$commands"; then
  fail "the example compiles with the source tree on its paths: $(cat "$commands")"
fi
if grep -qF "$(cd "$source" && pwd -P)" "$work/examples-build/build.ninja"; then
  fail "the example's build reaches into the source tree"
fi

page="$work/unit1.htm"
"$work/examples-build/pascal-page" "$source/tests/data/unit1.pas" >"$page" \
  || fail "the example failed on tests/data/unit1.pas"
[ -s "$page" ] || fail "the example wrote an empty page"
# Line 3 is the title (the source path), line 4 the generator stamp.
if ! cmp <(sed '3,4d' "$page") <(sed '3,4d' "$source/tests/data/unit1.default.htm"); then
  diff <(sed '3,4d' "$page") <(sed '3,4d' "$source/tests/data/unit1.default.htm") | head -n 20 >&2 || true
  fail "the example's page differs from tests/data/unit1.default.htm beyond title and stamp"
fi
grep -q '^<TITLE>.*unit1.pas</TITLE>' "$page" || fail "the example's page has no title"
grep -q '^<META NAME="GENERATOR" CONTENT="Lanterna by Vestrand - ' "$page" \
  || fail "the example's page has no generator line"

# Standard input works too; its page is named after it (line 8, the heading).
"$work/examples-build/pascal-page" <"$source/tests/data/unit1.pas" >"$work/stdin.htm" \
  || fail "the example failed on standard input"
grep -q '^<A NAME=STDIN.PAS><CENTER><H3>STDIN.PAS</H3></CENTER></A>' "$work/stdin.htm" \
  || fail "the page of standard input has no heading of its own"
cmp <(sed '3,4d;8d' "$work/stdin.htm") <(sed '3,4d;8d' "$page") \
  || fail "the page of standard input differs from the page of the file"

# The rich-text document is what the installed lanterna-convert --to rtf
# writes (in a registry of its own, which its first run fills with the
# built-in style), and the golden reference of the same input.
"$work/examples-build/pascal-page" --rtf "$source/tests/golden/input/asm.pas" >"$work/asm.rtf" \
  || fail "the example failed on --rtf"
LANTERNA_REGISTRY="$work/registry.sqlite" "$prefix/bin/lanterna-convert" --to rtf --stdout \
  "$source/tests/golden/input/asm.pas" >"$work/convert.rtf" || fail "lanterna-convert --to rtf failed"
cmp "$work/asm.rtf" "$work/convert.rtf" \
  || fail "the example's rich-text document differs from lanterna-convert --to rtf"
cmp "$work/asm.rtf" "$source/tests/golden/reference/rtf/asm.rtf" \
  || fail "the example's rich-text document differs from tests/golden/reference/rtf/asm.rtf"
echo "library install checked in $prefix"
