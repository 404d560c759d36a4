#!/usr/bin/env bash
# The house-format check on copies of the tree without git, as an exported
# copy or a fresh machine has them: it must name a file with a badly
# formatted line, and fail when it finds nothing to check.
#   format_check_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v clang-format >/dev/null || fail "clang-format is missing (scripts/install-deps.sh installs it)"

# A git that answers nothing, as on a machine without git.
mkdir "$work/bin"
printf '#!/bin/sh\necho "git: not here" >&2\nexit 127\n' >"$work/bin/git"
chmod +x "$work/bin/git"
export PATH=$work/bin:$PATH

# An exported copy: the sources without .git and without build folders.
copy=$work/export
mkdir "$copy"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
[ -f "$copy/convert/page.cpp" ] || fail "the copy has no convert/page.cpp to plant a line in"
printf 'int  planted ( ) {return 1;}\n' >>"$copy/convert/page.cpp"
rc=0
"$copy/scripts/format.sh" --check >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" -eq 1 ] || fail "the check exited $rc on a planted line, not 1"
grep -qx '  convert/page.cpp' "$work/err" || fail "the check did not name convert/page.cpp: $(cat "$work/err")"
[ "$(grep -c '^  ' "$work/err")" -eq 1 ] || fail "the check named other files too: $(cat "$work/err")"

# A copy with no C++ file at all.
empty=$work/empty
mkdir -p "$empty/scripts"
cp "$source_dir/scripts/format.sh" "$source_dir/scripts/cpp-files.sh" "$empty/scripts/"
rc=0
"$empty/scripts/format.sh" --check >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" -ne 0 ] || fail "the check passed with no file to check"
grep -q 'no C++ file found' "$work/err" || fail "no reason given for an empty list: $(cat "$work/err")"
echo "format check: names a planted line in an export without git, fails on an empty tree"
