#!/usr/bin/env bash
# Rebuilds the reference pages after a deliberate change to an output format:
# those of tests/data and every format's folder of tests/golden/reference.
#   scripts/regenerate-golden.sh            writes REFERENCE.new beside every
#                                           reference that differs, shows the diff
#   scripts/regenerate-golden.sh --accept   then puts the reviewed .new files in place
# Read the diff before accepting: a reference accepted unread tests nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

accept=false
case "${1:-}" in
  --accept) accept=true ;;
  "") ;;
  *) echo "usage: $0 [--accept]" >&2; exit 2 ;;
esac

if ! $accept; then
  find tests/data tests/golden -name '*.new' -delete
  cmake --preset release >/dev/null
  cmake --build --preset release --target lanterna_convert_tests >/dev/null
  LANTERNA_REGENERATE_GOLDEN=1 build/release/tests/convert/lanterna_convert_tests \
    --gtest_filter='*Golden*' --gtest_brief=1 >/dev/null || true
fi

mapfile -t fresh < <(find tests/data tests/golden -name '*.new' | sort)
if [ ${#fresh[@]} -eq 0 ]; then
  echo "Every page matches its reference."
  exit 0
fi
for new in "${fresh[@]}"; do
  reference=${new%.new}
  if $accept; then
    mv "$new" "$reference"
    echo "accepted $reference"
  elif [ -f "$reference" ]; then
    diff -u --label "$reference" --label "$new" "$reference" "$new" | cat -A | sed 's/\^M\$$//' || true
  else
    echo "=== new reference $reference:"
    cat -A "$new" | sed 's/\^M\$$//'
  fi
done
$accept || echo "Review the above, then run $0 --accept."
