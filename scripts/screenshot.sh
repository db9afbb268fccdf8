#!/usr/bin/env bash
# Makes docs/window.png: the window as a user first sees it, with its frame, under Xvfb with a
# small window manager. Usage: scripts/screenshot.sh [OUTPUT.png] (run `make` first).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$top/docs/window.png}")
program="$top/build/app/quembly"
bash "$top/scripts/install-deps.sh" docs
[ -x "$program" ] || { echo "screenshot: build first (make)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

inner=$(cat <<'INNER'
set -eu
program=$1 out=$2
unset QT_QPA_PLATFORM
openbox > /dev/null 2>&1 &
sleep 1
"$program" 2> quembly.log &
pid=$!
for _ in $(seq 100); do
  id=$(xwininfo -root -tree | awk '/"Quembly": \("quembly"/ {print $1; exit}')
  [ -n "$id" ] && break
  sleep 0.1
done
sleep 1
# The window with the frame that the window manager put around it, title bar included.
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frame=$id
while true; do
  parent=$(xwininfo -tree -id "$frame" | awk '/Parent window id:/ {print $4}')
  [ "$parent" = "$root" ] && break
  frame=$parent
done
info=$(xwininfo -id "$frame")
x=$(awk '/Absolute upper-left X/ {print $NF}' <<< "$info")
y=$(awk '/Absolute upper-left Y/ {print $NF}' <<< "$info")
w=$(awk '/Width:/ {print $NF}' <<< "$info")
h=$(awk '/Height:/ {print $NF}' <<< "$info")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
kill -TERM $pid
wait $pid
INNER
)
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$inner" _ "$program" "$out"
echo "screenshot: $out"

# A larger board for the README (the 5 by 9 corner plan), drawn as the window draws it.
cd "$work" && "$top/build/cli/quembly-gen" 9 11 5000 --picture "$(dirname "$out")/board-9x11.png" \
  --picture-size 661x541 > /dev/null
