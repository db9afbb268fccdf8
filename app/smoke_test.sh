#!/usr/bin/env bash
# Starts the real program under Xvfb in an empty folder, waits for both files and for a window
# titled "Quembly", then ends it with SIGTERM and expects a clean exit.
# Usage: smoke_test.sh PATH-TO-QUEMBLY
set -euo pipefail
program=$(realpath "$1")
display=$(dirname "$(realpath "$0")")/../scripts/with_display.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

inner=$(cat <<'INNER'
set -u
unset QT_QPA_PLATFORM
"$0" 2> quembly.log &
pid=$!
# A loaded machine is given a minute; a window that ended is said at once, with what it wrote.
deadline=$((SECONDS + 60))
while kill -0 $pid 2> /dev/null && [ $SECONDS -lt $deadline ]; do
  if [ -f qb.out ] && [ -f qb.in ] && xwininfo -root -tree 2>/dev/null | grep -q '"Quembly": ("quembly"'; then
    break
  fi
  sleep 0.1
done
[ -f qb.out ] && [ -f qb.in ] || { echo "smoke: the files did not appear"; cat quembly.log; kill -9 $pid 2> /dev/null; exit 1; }
xwininfo -root -tree | grep -q '"Quembly": ("quembly"' || { echo "smoke: no window titled Quembly"; kill -9 $pid; exit 1; }
kill -TERM $pid
wait $pid
status=$?
[ $status -eq 0 ] || { echo "smoke: exit status $status"; cat quembly.log; exit 1; }
printf '2 3\r\n5000\r\n' | cmp -s - qb.in || { echo "smoke: qb.in holds $(od -c qb.in)"; exit 1; }
echo "smoke: window shown, files written, clean exit"
INNER
)
bash "$display" 1280x1024x24 bash -c "$inner" "$program"
