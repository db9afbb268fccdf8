#!/usr/bin/env bash
# quembly-gen without its picture module, as a copy of the program alone: every run that needs
# the module (numbers on a picture, a package's statement) says which module is missing, exits 1
# and makes nothing, no case and no folder; runs without pictures, and pictures without numbers,
# which quembly-gen makes itself, work as ever.
# Usage: no_module_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/out"
cp "$1" "$work/bin/quembly-gen"
gen=$work/bin/quembly-gen
printf '2 3 5\n' > "$work/list"
test_name=no_module_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
while IFS='|' read -r what args; do
  eval "set -- $args"
  err=$("$gen" "$@" 2>&1 < /dev/null)
  status=$?
  if [ $status -ne 1 ] || ! grep -q "quembly-picture.so" <<< "$err"; then
    fail "$what: status $status, '$err'"
  fi
  if [ -n "$(ls -A "$work/out")" ]; then
    fail "$what left $(ls -A "$work/out")"
    rm -rf "${work:?}/out/"*
  fi
done <<TABLE
one case with a numbered picture|2 3 5 --dir $work/out --picture $work/out/p.png --numbers
a batch with numbered pictures|--batch $work/list --layout kattis --dir $work/out/nm --pictures png --numbers
a package|--package kattis --dir $work/out/pkg
TABLE
"$gen" 2 3 5 --dir "$work/out" > /dev/null || fail "a case without a picture failed"
for format in png svg pdf; do
  "$gen" 2 3 5 --dir "$work/out" --picture "$work/out/p.$format" --colours > /dev/null ||
    fail "a $format picture without numbers failed"
  [ -s "$work/out/p.$format" ] || fail "no $format picture without numbers"
done
finish "without the module nothing is made where numbers or a statement are asked for, and plain pictures are"
