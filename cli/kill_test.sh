#!/usr/bin/env bash
# A batch of large cases stopped at random moments: by SIGKILL 20 times, by SIGTERM 10 times.
# Whatever moment it is, the folder holds nothing but whole qb.NNN.in and qb.NNN.out files (no
# temporary, no half file); after SIGTERM the status is 143 and every case present is complete.
# Usage: kill_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for i in $(seq 400); do echo "100 100 $((3000 + i))"; done > "$work/list"
mkdir "$work/reference"
"$gen" --batch "$work/list" --dir "$work/reference" > /dev/null || { echo "kill: no reference" >&2; exit 1; }

(cd "$work/reference" && md5sum qb.*) > "$work/sums"

check() {  # check FOLDER SIGNAL
  local folder=$1 signal=$2 stray torn
  stray=$(find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' | grep -vE '^qb\.[0-9]{3}\.(in|out)$')
  [ -z "$stray" ] || { echo "kill: after SIG$signal, left in the folder: $stray" >&2; return 1; }
  [ -n "$(ls -A "$folder")" ] || return 0
  torn=$(cd "$folder" && md5sum qb.* | grep -vxFf "$work/sums")
  [ -z "$torn" ] || { echo "kill: after SIG$signal, not whole: $torn" >&2; return 1; }
  if [ "$signal" = TERM ]; then
    for out in "$folder"/qb.*.out; do
      [ -e "${out%.out}.in" ] || { echo "kill: after SIGTERM, $out has no input file" >&2; return 1; }
    done
  fi
}

run() {  # run SIGNAL ROUNDS
  local signal=$1 rounds=$2 pid status
  for _ in $(seq "$rounds"); do
    rm -rf "$work/batch"
    mkdir "$work/batch"
    "$gen" --batch "$work/list" --dir "$work/batch" > /dev/null &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 300)))"
    kill -"$signal" $pid 2>/dev/null
    wait $pid
    status=$?
    if [ "$signal" = TERM ] && [ $status -ne 143 ] && [ $status -ne 0 ]; then
      echo "kill: after SIGTERM the status is $status" >&2
      return 1
    fi
    check "$work/batch" "$signal" || return 1
  done
}
run KILL 20 || exit 1
run TERM 10 || exit 1
echo "kill: 30 stopped batches left only whole cases"
