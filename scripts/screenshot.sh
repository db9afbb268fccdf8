#!/usr/bin/env bash
# Remakes the pictures in docs/: the window as a user first sees it, with its frame, under Xvfb
# with a small window manager, at scale 1 (window.png) and at a display scale of 2
# (window-scale2.png) on a 1920 by 1200 screen, where the window must move to fit; the window
# with a 7 by 9 board (k 16) and its piece numbers or its piece colours on, at both scales
# (window-numbers*.png, window-colours*.png), the keys typed as a user would; the message bar
# over a folder that takes no file (window-message-bar.png), the longest k under two styles
# (window-long-k-fusion.png, window-long-k-windows.png), the picture with the focus
# (window-picture-focus.png), its cell cursor (window-cell-cursor.png), the smallest window
# (window-smallest.png); and a larger board drawn by quembly-gen. Run `make` first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
docs="$top/docs"
bash "$top/scripts/install-deps.sh" docs
[ -x "$top/build/app/quembly" ] || { echo "screenshot: build first (make)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One screenshot: SCALE, OUTPUT.png, then the keys to type into the window first, if any.
inner=$(cat <<'INNER'
set -eu
program=$1 scale=$2 out=$3
shift 3
unset QT_QPA_PLATFORM
openbox > /dev/null 2>&1 &
sleep 1
QT_SCALE_FACTOR=$scale "$program" ${STYLE:+-style "$STYLE"} --dir "${DIR:-.}" 2> quembly.log &
pid=$!
id=
for _ in $(seq 100); do
  id=$(xwininfo -root -tree | awk '/"Quembly": \("quembly"/ {print $1; exit}')
  [ -n "$id" ] && break
  sleep 0.1
done
sleep 1
eval "${BEFORE_KEYS:-true}"
# A size asked of the window (the window keeps to its smallest where it is asked for less).
if [ -n "${SIZE:-}" ]; then
  xdotool windowsize --sync "$id" ${SIZE/x/ } > /dev/null 2>&1 || xdotool windowsize "$id" ${SIZE/x/ }
  sleep 1
fi
if [ $# -gt 0 ]; then
  xdotool windowactivate --sync "$id" > /dev/null 2>&1 || xdotool windowfocus --sync "$id"
  xdotool key --delay 60 "$@"
  sleep 1
fi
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
screen=$(xwininfo -root | awk '/geometry/ {print $NF}')
echo "screenshot: at scale $scale the framed window is ${w}x${h} at $x,$y on a $screen screen" >&2
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
kill -TERM $pid
wait $pid
INNER
)
cd "$work"
bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ "$top/build/app/quembly" 1 "$docs/window.png"
bash "$top/scripts/with_display.sh" 1920x1200x24 bash -c "$inner" _ "$top/build/app/quembly" 2 \
  "$docs/window-scale2.png"
# The 7 by 9 board with k 16 typed into the boxes (the focus starts in n), then the item's key.
board=(ctrl+a 7 Tab ctrl+a 9 Tab ctrl+a 1 6)
for item in numbers:ctrl+shift+n colours:ctrl+shift+l; do
  name=${item%%:*} key=${item#*:}
  bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ "$top/build/app/quembly" 1 \
    "$docs/window-$name.png" "${board[@]}" "$key"
  bash "$top/scripts/with_display.sh" 1920x1200x24 bash -c "$inner" _ "$top/build/app/quembly" 2 \
    "$docs/window-$name-scale2.png" "${board[@]}" "$key"
done

# A folder that takes no qb.out once the window is up (a folder of that name then), and a key
# typed into k: the bar.
mkdir -p "$work/refusing"
BEFORE_KEYS="rm '$work/refusing/qb.out' && mkdir '$work/refusing/qb.out'" DIR=$work/refusing bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ \
  "$top/build/app/quembly" 1 "$docs/window-message-bar.png" Tab Tab End 1
# The longest k under two styles, and the picture with the focus.
long=(Tab Tab ctrl+a minus 2 1 4 7 4 8 3 6 4 8)
for style in fusion windows; do
  STYLE=$style bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ \
    "$top/build/app/quembly" 1 "$docs/window-long-k-$style.png" "${long[@]}"
done
bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ "$top/build/app/quembly" 1 \
  "$docs/window-picture-focus.png" Tab Tab Tab
# The cell cursor on the 7 by 9 board with its numbers, moved by the keys; the smallest window
# with the largest count of three digits.
bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ "$top/build/app/quembly" 1 \
  "$docs/window-cell-cursor.png" "${board[@]}" ctrl+shift+n Tab Right Right Right Down Down
SIZE=300x100 bash "$top/scripts/with_display.sh" 1280x1024x24 bash -c "$inner" _ "$top/build/app/quembly" 1 \
  "$docs/window-smallest.png" ctrl+a 9 9 Tab ctrl+a 9 9

# A larger board for the README (the 5 by 9 corner plan), drawn as the window draws it.
"$top/build/cli/quembly-gen" 9 11 5000 --picture "$docs/board-9x11.png" \
  --picture-size 661x541 > /dev/null
echo "screenshot: $docs/window.png, $docs/window-scale2.png, $docs/window-numbers.png," \
  "$docs/window-numbers-scale2.png, $docs/window-colours.png, $docs/window-colours-scale2.png," \
  "$docs/board-9x11.png, $docs/window-message-bar.png, $docs/window-long-k-*.png," \
  "$docs/window-picture-focus.png, $docs/window-cell-cursor.png, $docs/window-smallest.png"
