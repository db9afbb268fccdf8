#!/usr/bin/env bash
# A FIFO among a case's files is written as any program writing to that name would, and never
# waited on: with no program reading it, the case is refused at once and nothing of it is
# written; in a batch the cases before it stay; with a reader, the reader gets the bytes.
# Usage: fifo_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
reader="" writer=""
# A writer or reader still running when the test ends (a step that failed) is ended with it, so
# that the test fails at once rather than at its time-out.
trap 'kill -KILL $reader $writer 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT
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
# A reader that opens a FIFO and never reads: the writer waits for it outside the folder's lock,
# with its case's plain files in place, and a stop signal ends it there as it ends any program.
# Each row: how the picture is asked for, the FIFO it goes to, and the signal.
stuck_reader_rows=(
  "one|--picture $work/stuck/pic.png --cell 100 100 100 5000|$work/stuck/pic.png|TERM|$work/stuck/qb.in"
  "one|--picture $work/stuck/pic.png --cell 100 100 100 5000|$work/stuck/pic.png|INT|$work/stuck/qb.in"
  "batch|--batch $work/big --layout kattis --pictures png --cell 100|$work/stuck/data/secret/01.png|TERM|$work/stuck/data/secret/01.in"
)
echo "100 100 5000" > "$work/big"
for row in "${stuck_reader_rows[@]}"; do
  IFS='|' read -r what args fifo signal input <<< "$row"
  rm -rf "$work/stuck" && mkdir -p "$(dirname "$fifo")" && mkfifo "$fifo"
  # Opens the FIFO and never reads it; its output is not the test's, so that a reader left
  # waiting for a writer that never came holds nothing of the test's.
  (exec 3< "$fifo"; exec sleep 30) > /dev/null 2>&1 &
  reader=$!
  # shellcheck disable=SC2086  # the row's options, split as written
  "$gen" $args --dir "$work/stuck" > /dev/null 2> "$work/writer.err" &
  writer=$!
  for _ in $(seq 100); do
    [ -s "$input" ] && break
    kill -0 $writer 2> /dev/null || die "$what: the writer ended at once: $(cat "$work/writer.err")"
    sleep 0.05
  done
  [ -s "$input" ] || die "$what: the plain files are not in place while the FIFO waits"
  ends "$gen" 2 3 5 --dir "$work/stuck" --name other > /dev/null ||
    die "$what: another writer of the folder waited on the FIFO's writer"
  kill -"$signal" $writer
  for _ in $(seq 50); do kill -0 $writer 2>/dev/null || break; sleep 0.05; done
  if kill -0 $writer 2>/dev/null; then
    kill -KILL $writer $reader; die "$what: SIG$signal did not end a writer waiting on a FIFO"
  fi
  wait $writer
  status=$?
  kill $reader 2>/dev/null; wait $reader 2>/dev/null
  expected=$((128 + $(kill -l "$signal")))
  [ $status -eq $expected ] || die "$what: SIG$signal ended the writer with $status"
done
finish "FIFOs are never waited on and are written when read"
