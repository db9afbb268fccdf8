#!/usr/bin/env bash
# quembly-gen as a process whose standard streams fail: a full disk or a closed descriptor on
# standard output, a folder or a closed descriptor on standard input. Each is a file error
# (status 1) named in one line, never an abort and never a silent success.
# Usage: streams_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=streams
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
cd "$work" || die "cannot enter $work"
expect 1 "quembly-gen: standard output: I/O error 28" sh -c "exec '$gen' 2 3 5 > /dev/full"
expect 1 "quembly-gen: standard output: I/O error 9" sh -c "exec '$gen' 2 3 5 >&- 2>&2"
expect 1 "quembly-gen: standard output: I/O error 28" sh -c "printf '4 7 5\n' | '$gen' --solve > /dev/full"
expect 1 "quembly-gen: standard input: File access denied" sh -c "exec '$gen' --batch - < /tmp"
expect 1 "quembly-gen: standard input: I/O error 9" sh -c "exec '$gen' --batch - <&-"
expect 1 "quembly-gen: standard input: I/O error 9" sh -c "exec '$gen' --solve <&-"
expect 1 "quembly-gen: standard input: File access denied" sh -c "exec '$gen' --solve < /tmp"
expect 1 "quembly-gen: standard input: I/O error 9" sh -c "exec '$gen' --validate <&-"
# Past the file size limit a write is a file error, EFBIG, not the end by SIGXFSZ; the old
# case stays whole.
mkdir "$work/limited"
"$gen" 2 3 5000 --dir "$work/limited" > /dev/null
expect 1 "quembly-gen: $work/limited/qb.out: I/O error 27" \
  sh -c "ulimit -f 20; exec '$gen' 100 100 5000 --dir '$work/limited'"
[ "$(cat "$work/limited/qb.in")" = "$(printf '2 3\r\n5000\r')" ] || fail "the old case did not stay"
# A batch keeps within the files it may open (ulimit -n), with pictures too.
for n in $(seq 2 30); do
  for m in $(seq 3 20); do echo "$n $m 5000"; done
done > "$work/many.txt"
mkdir "$work/few-files" "$work/few-files-pictures"
expect 0 "" sh -c "ulimit -n 48; exec '$gen' --batch '$work/many.txt' --dir '$work/few-files'"
expect 0 "" sh -c "ulimit -n 40; exec '$gen' --batch '$work/many.txt' --pictures png \
  --dir '$work/few-files-pictures'"
[ "$(find "$work/few-files-pictures" -name '*.png' | wc -l)" = 522 ] || fail "not every picture"
# Qt's own notes stay off standard error: a picture with numbers, where Qt would say that
# XDG_RUNTIME_DIR is not set, prints nothing there.
expect 0 "" env -u XDG_RUNTIME_DIR "$gen" 5 5 5 --picture "$work/n.png" --numbers
finish "every failing stream is a file error"
