#!/usr/bin/env bash
# --judge and --stress leave nothing behind: a program that runs past its time is killed with
# what it started, and SIGINT or SIGTERM of quembly-gen ends every judged process and removes
# every scratch folder, then ends quembly-gen by that signal.
# Usage: judge_stop_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
judge=""
trap 'kill -KILL $judge 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT
test_name=judge_stop_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
mkdir "$work/tmp"
export TMPDIR=$work/tmp

# A program that starts a child, tells both their numbers, and sleeps past any limit.
cat > "$work/sleeper" << EOF2
#!/bin/sh
sleep 300 &
echo "\$\$ \$!" >> "$work/pids"
wait
EOF2
chmod +x "$work/sleeper"

# Whether any of the processes in the pids file still runs (a zombie is ended; a number that
# another program took since is not ours).
any_alive() {
  local pid state
  [ -f "$work/pids" ] || return 1
  for pid in $(tr ' ' '\n' < "$work/pids"); do
    state=$(awk '{ print $3 }' "/proc/$pid/stat" 2> /dev/null) || continue
    tr '\0' ' ' < "/proc/$pid/cmdline" 2> /dev/null | grep -qE 'sleep 300|sleeper' || continue
    [ "$state" != Z ] && return 0
  done
  return 1
}

# Waits until `test -s FILE` holds, for at most ten seconds.
wait_for_file() {
  local tries
  for tries in $(seq 100); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  : "$tries"
  return 1
}

# A time-out: the program and its child are killed, the case is TLE, nothing is left.
printf '2 3 5000\n' > "$work/one.txt"
out=$("$gen" --judge "$work/sleeper" --batch "$work/one.txt" --time-limit 0.1)
status=$?
[ $status -eq 1 ] || fail "a sleeper under accepted expectations: status $status"
grep -q '^01  2 3 5000  TLE' <<< "$out" || fail "no TLE line: $out"
any_alive && fail "a timed-out program or its child still runs"
[ -z "$(ls -A "$work/tmp")" ] || fail "left in TMPDIR after a time-out: $(ls "$work/tmp")"

for signal in INT TERM; do
  rm -f "$work/pids"
  "$gen" --judge "$work/sleeper" --batch "$work/one.txt" --time-limit 60 > /dev/null &
  judge=$!
  wait_for_file "$work/pids" || die "the judged program never started"
  kill -"$signal" $judge
  wait $judge
  status=$?
  judge=""
  want=$((128 + $(kill -l "$signal")))
  [ $status -eq $want ] || fail "SIG$signal: status $status, expected $want"
  any_alive && fail "SIG$signal: a judged program or its child still runs"
  [ -z "$(ls -A "$work/tmp")" ] || fail "SIG$signal: left in TMPDIR: $(ls "$work/tmp")"
done

# The stress search stops as the judge does.
rm -f "$work/pids"
"$gen" --stress "$work/sleeper" --time-limit 60 --jobs 2 > /dev/null &
judge=$!
wait_for_file "$work/pids" || die "the stressed program never started"
kill -INT $judge
wait $judge
status=$?
judge=""
[ $status -eq 130 ] || fail "--stress under SIGINT: status $status"
any_alive && fail "--stress: a program or its child still runs"
[ -z "$(ls -A "$work/tmp")" ] || fail "--stress: left in TMPDIR: $(ls "$work/tmp")"

finish "a time-out, SIGINT and SIGTERM leave no process and no scratch folder"
