#!/usr/bin/env bash
# Two package runs into one folder, every board and then a short list a moment later: the second
# waits for the first's whole run, so that the folder ends with the short list's cases alone,
# every input with its answer, as the record says; neither run removes what the other writes.
# Usage: package_writers_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
test_name=package_writers_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"

for n in $(seq 2 100); do
  for m in $(seq 3 100); do echo "$n $m 5000"; done
done > "$work/long.txt"
printf '4 7 5000\n5 5 5\n' > "$work/short.txt"

for round in 1 2 3; do
  p=$work/p$round
  "$gen" --package icpc --dir "$p" --batch "$work/long.txt" > /dev/null 2>&1 &
  long=$!
  # The short run starts while the long one writes its cases.
  until [ -e "$p/data/secret" ] || ! kill -0 "$long" 2> /dev/null; do sleep 0.01; done
  sleep 0.05
  "$gen" --package icpc --dir "$p" --batch "$work/short.txt" > /dev/null 2> "$work/short.err" ||
    fail "round $round: the short run failed: $(cat "$work/short.err")"
  wait "$long" || fail "round $round: the long run failed"
  inputs=$(find "$p/data/secret" -name '*.in' | wc -l)
  answers=$(find "$p/data/secret" -name '*.ans' | wc -l)
  recorded=$(grep -c '^data/secret/.*\.\(in\|ans\)$' "$p/.quembly-made")
  if [ "$inputs" != 2 ] || [ "$answers" != 2 ] || [ "$recorded" != 4 ]; then
    fail "round $round: $inputs inputs, $answers answers, $recorded recorded; the short list has 2"
  fi
done

finish "two package runs into one folder take turns"
