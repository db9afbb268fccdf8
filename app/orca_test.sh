#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of the window: the real program and Orca on a
# display and an at-spi2 bus of their own, keys typed as a user would, and Orca's debug file
# read for the lines it would have spoken ("SPEECH OUTPUT: '...'"; no sound device is needed).
# Heard: the new count while the focus is in a box, and the cell under the cell cursor as the
# arrow keys move it on the picture.
# Usage: orca_test.sh PATH-TO-QUEMBLY
set -uo pipefail
program=$(realpath "$1")
for tool in orca xvfb-run dbus-run-session xdotool speech-dispatcher /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" > /dev/null || { echo "orca: no $tool here, not run"; exit 0; }
done
work=$(mktemp -d)
# Orca starts speech-dispatcher, which outlives the bus; it is ended with the rest.
trap 'pkill -9 -f "$work/home" 2> /dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/cases" "$work/home/.config/speech-dispatcher" "$work/home/run"
chmod 700 "$work/home/run"
# Speech goes to a sound device that takes it at once and plays nothing: without one,
# speech-dispatcher never answers and Orca stops at its first sentence.
printf 'pcm.!default {\n  type null\n}\n' > "$work/home/.asoundrc"
printf 'AudioOutputMethod "alsa"\n' > "$work/home/.config/speech-dispatcher/speechd.conf"

cat > "$work/session.sh" <<'SESSION'
set -u
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_CACHE_HOME=$WORK/home/.cache
export XDG_RUNTIME_DIR=$WORK/home/run XDG_DATA_HOME=$WORK/home/.local/share
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
heard=$WORK/orca-debug.out
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
orca --replace --debug-file="$heard" > "$WORK/orca.log" 2>&1 &
orca=$!
# Orca writes its debug file late, so each step is given time, and what it said is read at the
# end. It has started once it has begun that file.
for _ in $(seq 300); do
  [ -s "$heard" ] && break
  sleep 0.1
done
sleep 5
"$PROGRAM" --dir "$WORK/cases" 2> "$WORK/quembly.log" &
pid=$!
window=$(xdotool search --sync --name '^Quembly$' | head -1)
xdotool windowfocus --sync "$window"
sleep 3
# In m, 9 for 3: the count goes from 2 to 6 while the focus stays in the box.
for key in Tab ctrl+a 9; do
  xdotool key "$key"
  sleep 1.5
done
sleep 1.5
# To the picture (k, then the picture), and the cell cursor one step right and one down.
for key in Tab Tab Right Down; do
  xdotool key "$key"
  sleep 2
done
kill $pid $orca 2> /dev/null
wait $orca 2> /dev/null
SESSION
PROGRAM=$program WORK=$work timeout 180 xvfb-run -a -s "-screen 0 1280x800x24" \
  dbus-run-session -- bash "$work/session.sh" > "$work/out" 2>&1
status=$?
[ -n "${ORCA_KEEP:-}" ] && cp "$work/orca-debug.out" "$ORCA_KEEP"
grep -a "SPEECH OUTPUT" "$work/orca-debug.out" 2> /dev/null |
  sed "s/^[0-9:.]* - SPEECH OUTPUT: //; s/{'established': False}//" > "$work/said"
cat "$work/said"
grep -v '^dbus-daemon\|^SpiRegistry' "$work/out"
[ $status -eq 0 ] || { echo "orca: the session failed (status $status)" >&2; exit 1; }
# What must have been said, in this order: the new count before the focus left m, then the
# picture and the two cells.
expected=("m= text" "notification Tükke: 6" "k= text" "2 by 9 board in 6 pieces image"
  "row 1, column 2: piece 1, 3 cells" "row 2, column 2: piece 2, 3 cells")
line=0
for want in "${expected[@]}"; do
  found=$(tail -n +$((line + 1)) "$work/said" | grep -n -F -m1 "$want" | cut -d: -f1)
  [ -n "$found" ] || { echo "orca: '$want' was not said after line $line" >&2; exit 1; }
  line=$((line + found))
done
echo "orca: the count said while typing in a box, the picture and its cells said as the cursor moves"
