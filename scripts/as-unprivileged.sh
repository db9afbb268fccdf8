#!/usr/bin/env bash
# Runs a GoogleTest program as an ordinary user: as root, as "nobody" through setpriv, from a
# copy that user may execute; otherwise as the caller. Fails when any test was skipped.
# Usage: as-unprivileged.sh TEST-PROGRAM [GTEST-ARGS...]
set -euo pipefail
program=$1
shift
run=("$program")
if [ "$(id -u)" -eq 0 ]; then
  copy=$(mktemp -d)
  trap 'rm -rf "$copy"' EXIT
  chmod 755 "$copy"
  cp "$program" "$copy/"
  run=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env "$copy/$(basename "$program")")
  cd "$copy"
fi
output=$("${run[@]}" "$@" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
if grep -q '^\[  SKIPPED \]' <<< "$output"; then
  echo "as-unprivileged: a test was skipped" >&2
  exit 1
fi
