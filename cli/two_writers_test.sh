#!/usr/bin/env bash
# Two writers replace the same folder's qb.in and qb.out, 2,000 times each, while a reader
# looks: every file read is whole, a reader that takes the folder's shared lock always sees one
# case's pair, and after each joint stop the pair left is one case.
# Usage: two_writers_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b" "$work/shared"
"$gen" 2 3 5000 --dir "$work/a" > /dev/null
"$gen" 4 7 5000 --dir "$work/b" > /dev/null
pair_a=$(cat "$work/a/qb.in" "$work/a/qb.out" | od -An -tx1 | tr -d ' \n')
pair_b=$(cat "$work/b/qb.in" "$work/b/qb.out" | od -An -tx1 | tr -d ' \n')

writer() {  # writer N M TIMES
  for _ in $(seq "$3"); do "$gen" "$1" "$2" 5000 --dir "$work/shared" > /dev/null || return 1; done
}
# The pair as one hex string, read under the folder's shared lock.
locked_pair() {
  flock -s "$work/shared" cat "$work/shared/qb.in" "$work/shared/qb.out" 2>/dev/null |
    od -An -tx1 | tr -d ' \n'
}

reads=0
for round in $(seq 10); do
  writer 2 3 200 &
  a=$!
  writer 4 7 200 &
  b=$!
  while kill -0 $a 2>/dev/null || kill -0 $b 2>/dev/null; do
    pair=$(locked_pair)
    if [ -n "$pair" ] && [ "$pair" != "$pair_a" ] && [ "$pair" != "$pair_b" ]; then
      echo "two writers: round $round, a locked read saw a mixed pair" >&2
      exit 1
    fi
    reads=$((reads + 1))
  done
  if ! wait $a || ! wait $b; then
    echo "two writers: a writer failed" >&2
    exit 1
  fi
  pair=$(locked_pair)
  if [ "$pair" != "$pair_a" ] && [ "$pair" != "$pair_b" ]; then
    echo "two writers: after round $round the pair is mixed" >&2
    exit 1
  fi
  for f in "$work/shared"/.[!.]*; do
    [ -e "$f" ] && { echo "two writers: $(basename "$f") was left behind" >&2; exit 1; }
  done
done
echo "two writers: 4000 replacements, $reads locked reads, every pair one case"
