#!/usr/bin/env bash
# A FIFO among a case's files is written as any program writing to that name would, and never
# waited on: with no program reading it, the case is refused at once and nothing of it is
# written; in a batch the cases before it stay; with a reader, the reader gets the bytes.
# Usage: fifo_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=fifo_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"

# Ends by itself, or is stopped after ten seconds and the test fails: a hang, not a slow run.
ends() {  # ends COMMAND...
  "$@" &
  local pid=$! tries
  for tries in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
  done
  : "$tries"
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; die "waited on a FIFO: $*"; fi
  wait $pid
}

mkdir "$work/one" && mkfifo "$work/one/qb.out" && echo "old input" > "$work/one/qb.in"
ends "$gen" 3 4 5 --dir "$work/one" > "$work/out" 2> "$work/err"
status=$?
[ $status -eq 1 ] || die "a FIFO with no reader: status $status"
grep -qx "quembly-gen: $work/one/qb.out: No program reads this file" "$work/err" ||
  die "a FIFO with no reader: $(cat "$work/err")"
[ "$(cat "$work/one/qb.in")" = "old input" ] || die "the input changed beside a refused answer"
[ -p "$work/one/qb.out" ] || die "the FIFO is gone"

# A second writer in the same folder is not held up by the first.
ends "$gen" 3 4 5 --dir "$work/one" --name other > /dev/null || die "a second writer failed"

mkdir -p "$work/batch/data/secret" && mkfifo "$work/batch/data/secret/02.in"
printf '2 3 5\n3 4 5\n4 5 6\n' > "$work/list"
ends "$gen" --batch "$work/list" --layout kattis --dir "$work/batch" > "$work/out" 2> "$work/err"
[ $? -eq 1 ] || die "a batch with a FIFO and no reader: not refused"
[ -s "$work/batch/data/secret/01.in" ] || die "the case before the FIFO is not in place"
if [ -e "$work/batch/data/secret/02.ans" ] || [ -e "$work/batch/data/secret/03.in" ]; then
  die "a case at or after the refused one was written"
fi

# With a reader, the reader gets the answer, and the FIFO stays.
cat "$work/one/qb.out" > "$work/got" &
reader=$!
sleep 0.2  # a reader still waiting in its open counts as one
ends "$gen" 2 3 5000 --dir "$work/one" > /dev/null || die "a FIFO with a reader: not written"
wait $reader
[ "$(cat "$work/got")" = "$(printf '1 1 2\r\n1 2 2\r')" ] || die "the reader got: $(cat -A "$work/got")"
[ -p "$work/one/qb.out" ] || die "the FIFO is gone after the write"
finish "FIFOs are never waited on and are written when read"
