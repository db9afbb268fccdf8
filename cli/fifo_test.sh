#!/usr/bin/env bash
# A FIFO among a case's files is written as any program writing to that name would, and never
# waited on: with no program reading it, the case is refused at once and nothing of it is
# written; in a batch the cases before it stay; with a reader, the reader gets the bytes.
# Usage: fifo_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
exec 3>&2  # the test's own standard error, whatever a run's is sent to
fail() { echo "fifo_test: $*" >&3; exit 1; }

# Ends by itself, or is stopped after ten seconds and the test fails: a hang, not a slow run.
ends() {  # ends COMMAND...
  "$@" &
  local pid=$! t
  for t in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill -KILL $pid; fail "waited on a FIFO: $*"; fi
  wait $pid
}

mkdir "$work/one" && mkfifo "$work/one/qb.out" && echo "old input" > "$work/one/qb.in"
ends "$gen" 3 4 5 --dir "$work/one" > "$work/out" 2> "$work/err"
status=$?
[ $status -eq 1 ] || fail "a FIFO with no reader: status $status"
grep -qx "quembly-gen: $work/one/qb.out: No program reads this file" "$work/err" ||
  fail "a FIFO with no reader: $(cat "$work/err")"
[ "$(cat "$work/one/qb.in")" = "old input" ] || fail "the input changed beside a refused answer"
[ -p "$work/one/qb.out" ] || fail "the FIFO is gone"

# A second writer in the same folder is not held up by the first.
ends "$gen" 3 4 5 --dir "$work/one" --name other > /dev/null || fail "a second writer failed"

mkdir -p "$work/batch/data/secret" && mkfifo "$work/batch/data/secret/02.in"
printf '2 3 5\n3 4 5\n4 5 6\n' > "$work/list"
ends "$gen" --batch "$work/list" --layout kattis --dir "$work/batch" > "$work/out" 2> "$work/err"
[ $? -eq 1 ] || fail "a batch with a FIFO and no reader: not refused"
[ -s "$work/batch/data/secret/01.in" ] || fail "the case before the FIFO is not in place"
[ ! -e "$work/batch/data/secret/02.ans" ] && [ ! -e "$work/batch/data/secret/03.in" ] ||
  fail "a case at or after the refused one was written"

# With a reader, the reader gets the answer, and the FIFO stays.
cat "$work/one/qb.out" > "$work/got" &
reader=$!
sleep 0.2  # a reader still waiting in its open counts as one
ends "$gen" 2 3 5000 --dir "$work/one" > /dev/null || fail "a FIFO with a reader: not written"
wait $reader
[ "$(cat "$work/got")" = "$(printf '1 1 2\r\n1 2 2\r')" ] || fail "the reader got: $(cat -A "$work/got")"
[ -p "$work/one/qb.out" ] || fail "the FIFO is gone after the write"
echo "fifo_test: FIFOs are never waited on and are written when read"
