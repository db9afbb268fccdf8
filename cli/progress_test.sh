#!/usr/bin/env bash
# quembly-gen's progress line: on a terminal (script(1) gives each run one) a batch, a package,
# --judge and --stress show it and wipe it; --quiet, a standard error that is a file, and a
# batch whose lines reach the terminal show none.
# Usage: progress_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=progress
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
cd "$work" || die "cannot enter $work"
command -v script > /dev/null || die "script(1) is needed to give a run a terminal"
printf '2 3 5000\n7 9 16\n4 4 5000\n' > cases.txt
printf '#!/bin/sh\nexec %q --solve\n' "$gen" > solution.sh
chmod +x solution.sh

# What COMMAND shows on a terminal, its carriage returns as line ends.
on_terminal() {
  script -qec "$1" /dev/null < /dev/null | tr '\r' '\n'
}

# shows NAME COMMAND WORDS: on a terminal COMMAND shows WORDS, then wipes the line.
shows() {
  local seen
  seen=$(on_terminal "$2")
  grep -q "^quembly-gen: $3" <<< "$seen" || fail "$1 showed no progress: '$seen'"
  [ -z "$(tail -n 1 <<< "$seen" | tr -d ' ')" ] || fail "$1 left its progress line: '$seen'"
}
shows batch "'$gen' --batch cases.txt --dir . > made.txt" "[0-9] of 3 cases written"
shows package "'$gen' --package tps --dir tps > /dev/null" "[0-9]* of 102 cases written"
shows judge "'$gen' --judge ./solution.sh --batch cases.txt > judged.txt" \
  "[0-9] of 3 cases judged"
shows stress "'$gen' --stress ./solution.sh --stop-after 1 --jobs 1 > stress.txt" \
  "[0-9]* cases tried"

# hides NAME COMMAND: on a terminal COMMAND shows no progress.
hides() {
  local seen
  seen=$(on_terminal "$2")
  if grep -q "cases" <<< "$seen"; then fail "$1 showed progress: '$seen'"; fi
}
hides "--quiet" "'$gen' --batch cases.txt --dir . --quiet > made.txt"
hides "--quiet package" "'$gen' --package tps --dir tps --quiet > /dev/null"
hides "a batch listed on the terminal" "'$gen' --batch cases.txt --dir ."
# Standard error a file: nothing of it there.
"$gen" --batch cases.txt --dir . > made.txt 2> err.txt || fail "the batch failed"
[ ! -s err.txt ] || fail "progress reached a file: '$(cat err.txt)'"
finish "progress shown on a terminal only"
