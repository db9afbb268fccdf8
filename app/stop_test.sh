#!/usr/bin/env bash
# The window's start and stop: --help, --version and --bogus answer with statuses 0, 0 and 2 and
# leave the folder empty, with and without a display; a display that is named but not there
# gives one line and status 1, and so does a stack limit too small; SIGTERM while the first
# run's error box is open (qb.out is a folder) ends the program at once and cleanly.
# Usage: stop_test.sh PATH-TO-QUEMBLY
set -euo pipefail
program=$(realpath "$1")
display=$(dirname "$(realpath "$0")")/../scripts/with_display.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/nodisplay" "$work/box" "$work/options"

# Each of --help, --version and --bogus: its status, and an empty folder after it.
options_check() {
  local want
  for pair in --help:0 --version:0 --bogus:2; do
    want=${pair##*:}
    (cd "$work/options" && "$program" "${pair%%:*}" > /dev/null 2>&1)
    status=$?
    [ $status -eq "$want" ] || { echo "stop: ${pair%%:*} $1: status $status" >&2; return 1; }
    [ -z "$(ls -A "$work/options")" ] || { echo "stop: ${pair%%:*} $1 wrote files" >&2; return 1; }
  done
}
check_script="program='$program' work='$work'; $(declare -f options_check); options_check"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash -c "$check_script 'without a display'"
bash "$display" 640x480x24 bash -c "unset QT_QPA_PLATFORM; $check_script 'with a display'"

cd "$work/nodisplay"
set +e
err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:987 "$program" 2>&1)
status=$?
set -e
[ $status -eq 1 ] || { echo "stop: with no server at :987 the status is $status" >&2; exit 1; }
[ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || { echo "stop: more than one line: $err" >&2; exit 1; }
[[ $err == "quembly: cannot open the display :987; "* ]] || { echo "stop: said '$err'" >&2; exit 1; }
[ -z "$(ls -A)" ] || { echo "stop: files written without a display" >&2; exit 1; }

# A stack limit below what the generator needs is said at the start, before any file.
set +e
err=$(ulimit -s 160 && env DISPLAY=:987 "$program" 2>&1)
status=$?
set -e
[ $status -eq 1 ] || { echo "stop: under a stack of 160 KB the status is $status" >&2; exit 1; }
[ "$err" = "quembly: a stack of 1024 KB is needed, and the stack limit (ulimit -s) is 160 KB" ] ||
  { echo "stop: under a stack of 160 KB it said '$err'" >&2; exit 1; }
[ -z "$(ls -A)" ] || { echo "stop: files written under a stack too small" >&2; exit 1; }

cd "$work/box"
mkdir qb.out
inner=$(cat <<'INNER'
set -u
unset QT_QPA_PLATFORM
"$0" 2> quembly.log &
pid=$!
# The box has the window's title: two windows of that name.
boxes() { xwininfo -root -tree 2>/dev/null | grep -c '"Quembly": ('; }
# A loaded machine is given a minute; a window that ended is said at once, with what it wrote.
deadline=$((SECONDS + 60))
while [ "$(boxes)" -lt 2 ] && kill -0 $pid 2> /dev/null && [ $SECONDS -lt $deadline ]; do
  sleep 0.1
done
[ "$(boxes)" -ge 2 ] || { echo "stop: no error box"; cat quembly.log; kill -9 $pid 2> /dev/null; exit 1; }
kill -TERM $pid
for _ in $(seq 30); do
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then echo "stop: still running 3 s after SIGTERM"; kill -9 $pid; exit 1; fi
wait $pid
status=$?
[ $status -eq 0 ] || { echo "stop: exit status $status"; cat quembly.log; exit 1; }
echo "stop: no display is one line; SIGTERM with the error box open ends at once"
INNER
)
bash "$display" 1280x1024x24 bash -c "$inner" "$program"
