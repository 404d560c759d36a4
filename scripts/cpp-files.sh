#!/usr/bin/env bash
# Prints the project's C++ files (*.cpp and *.h), one per line, relative to
# the project root and in byte order. The files are found on disk, not
# through git, so the checks that use this list work the same on a clone, an
# exported copy or a tree without git; build folders are left out. Fails when
# it finds none, so a check over the list can never pass by checking nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
files=$(find . \( -path ./.git -o -path ./build -o -path './build-*' \) -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
if [ -z "$files" ]; then
  echo "FAILED: no C++ file found under $PWD" >&2
  exit 1
fi
printf '%s\n' "$files"
