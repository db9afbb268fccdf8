#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time, keeping its chatter in a log; prints one line on
# success and the log's end on a finding. Usage: run-fuzzer.sh PROGRAM SECONDS [LIBFUZZER-ARGS...]
set -uo pipefail
program=$(realpath "$1") seconds=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cd "$work" || exit 2
if "$program" corpus -max_total_time="$seconds" -print_final_stats=1 "$@" > log 2>&1; then
  runs=$(awk '/number_of_executed_units/ {print $NF}' log)
  echo "fuzz: $(basename "$program"): no finding in ${runs:-?} inputs over ${seconds} s"
else
  echo "fuzz: $(basename "$program") found a failure:" >&2
  tail -n 40 log >&2
  exit 1
fi
