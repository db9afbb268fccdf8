#!/usr/bin/env bash
# quembly-gen without its picture module, as a copy of the program alone: every run that needs
# a picture says which module is missing, exits 1 and makes nothing, no case and no folder;
# runs without pictures work as ever.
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
one case with a picture|2 3 5 --dir $work/out --picture $work/out/p.png
a batch with pictures|--batch $work/list --layout kattis --dir $work/out/nm --pictures png
a package|--package kattis --dir $work/out/pkg
TABLE
"$gen" 2 3 5 --dir "$work/out" > /dev/null || fail "a case without a picture failed"
finish "without the module nothing is made where a picture is asked for"
