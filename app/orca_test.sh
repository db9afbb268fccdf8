#!/usr/bin/env bash
# What Orca, the desktop's screen reader, says of the window: the real program and Orca on a
# display and an at-spi2 bus of their own, keys typed as a user would, and Orca's debug file
# read for the lines it would have spoken ("SPEECH OUTPUT: '...'"; no sound device is needed).
# Heard: each case written while the focus is in a box, the count changed or not; a refused
# value with what the board shows; the cell under the cell cursor as the arrow keys move it on
# the picture, its row and piece keys and its edge; two adds to the test set and a toggle; the
# menu as it opens and its first Down; a picture saved through the dialog.
# Usage: orca_test.sh PATH-TO-QUEMBLY
set -uo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
for tool in orca Xvfb xauth mcookie dbus-run-session xdotool speech-dispatcher /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" > /dev/null || { echo "orca: no $tool here, not run"; exit 0; }
done
# Orca runs in a PID namespace of its own: there it sees no other Orca (Debian's orca looks for
# the user's others with pgrep, and refuses to start beside them, or with --replace SIGKILLs
# them: a user's own screen reader, a second test run's), and whatever it starts
# (speech-dispatcher, which outlives the bus) ends with the namespace.
own=(unshare --pid --fork --mount-proc --kill-child)
[ "$(id -u)" -eq 0 ] || own=(unshare --user --map-root-user --pid --fork --mount-proc --kill-child)
"${own[@]}" true 2> /dev/null ||
  { echo "orca: no PID namespace of its own can be made here (unshare), not run"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
: > "$heard"
# Waits until Orca has said a line that starts with $1 since the line of its debug file that
# `mark` last noted: what a step must make it say. A loaded machine is given a minute.
mark() { from=$(($(wc -l < "$heard") + 1)); }
hear() {
  for _ in $(seq 600); do
    tail -n +"$from" "$heard" | grep -a -q -F "SPEECH OUTPUT: '$1" && return 0
    sleep 0.1
  done
  echo "orca: '$1' was not said" >&2
  exit 1
}
# Presses the keys $1 (xdotool's names), and waits until Orca says $2.
press() {
  mark
  for key in $1; do xdotool key "$key"; done
  hear "$2"
}
/usr/libexec/at-spi-bus-launcher --launch-immediately &
mark
# Orca writes its debug file through a buffer of some kilobytes, so a line it has spoken reaches
# the file only some events later; here the file is opened line-buffered, so that each step can
# wait for what it made Orca say.
/usr/bin/python3 -c '
import builtins, runpy, sys
heard, opened = sys.argv[1], builtins.open
def open_line_buffered(file, mode="r", *rest, **options):
    if file == heard and "w" in mode:
        return opened(file, mode, buffering=1)
    return opened(file, mode, *rest, **options)
builtins.open = open_line_buffered
sys.argv = ["/usr/bin/orca", "--debug-file=" + heard]
runpy.run_path("/usr/bin/orca", run_name="__main__")
' "$heard" > "$WORK/orca.log" 2>&1 &
orca=$!
hear "Screen reader on."
mark
"$PROGRAM" --dir "$WORK/cases" 2> "$WORK/quembly.log" &
pid=$!
window=$(xdotool search --sync --name '^Quembly$' | head -1)
xdotool windowfocus --sync "$window"
hear "n= text"
# In m, 9 for 3: the count goes from 2 to 6 while the focus stays in the box.
press Tab "m= text"
press "ctrl+a 9" "notification 2 by 9, 6 pieces"
# In k, 6 for 5000: the count stays 6, and the case written is said all the same.
press Tab "k= text"
press "ctrl+a 6" "notification 2 by 9, 6 pieces"
# In n, 150: refused, and said with what the board shows; 2 again takes it away.
press "shift+Tab shift+Tab" "n= text"
press "ctrl+a 1 5 0" "n 150 is not used: rows go from 2 to 100; the board shows n 15"
press "ctrl+a 2" "notification 2 by 9, 6 pieces"
press "Tab Tab" "k= text"
# To the picture, and the cell cursor one step right and one down.
press Tab "2 by 9 board in 6 pieces image"
press Right "row 1, column 2: piece 1, 3 cells"
press Down "row 2, column 2: piece 2, 3 cells"
# The row key, the piece key, and a step past the edge.
press r "row 2 of 2: 1 2 2 3 4 4 5 6 6"
press p "piece 2, 3 cells: row 1, column 3; row 2, columns 2 to 3"
press "Down" "edge, row 2, column 2"
# Two adds to the test set and a toggle, each said as the bar shows it.
press ctrl+d "added 2 9 6 to cases.txt"
press ctrl+d "2 9 6 is in cases.txt already"
press ctrl+shift+l "Piece colours on"
# The menu as it opens, and its first Down on an item that can be chosen.
press Menu "Folder: $WORK/cases"
press Down "Piece numbers"
press Escape "2 by 9 board in 6 pieces image"
# A picture saved by the dialog under the name it offers, said as done.
press ctrl+s "Save picture as dialog"
press Return "saved the picture as $WORK/cases/board-2x9-k6.png"
kill $pid $orca 2> /dev/null
wait $orca 2> /dev/null
exit 0
SESSION
# The namespace's first process is a plain shell: the first process of a PID namespace is given
# no signal it has not asked for. The display's server is ended before the namespace, so it
# takes its lock file out of /tmp; the time-out kills the namespace, and so everything in it,
# where a stalled step holds it.
PROGRAM=$program WORK=$work timeout -k 5 180 "${own[@]}" bash -c '"$@"; exit' _ \
  bash "$here/../scripts/with_display.sh" 1280x800x24 dbus-run-session -- bash "$work/session.sh" \
  > "$work/out" 2>&1
status=$?
[ -n "${ORCA_KEEP:-}" ] && cp "$work/orca-debug.out" "$ORCA_KEEP"
grep -a "SPEECH OUTPUT" "$work/orca-debug.out" 2> /dev/null |
  sed "s/^[0-9:.]* - SPEECH OUTPUT: //; s/{'established': False}//" > "$work/said"
cat "$work/said"
grep -v '^dbus-daemon\|^SpiRegistry' "$work/out"
# Each step waited for what it must make Orca say, in this order: the new count before the
# focus left m, then the picture and the two cells.
[ $status -eq 0 ] || { echo "orca: the session failed (status $status)" >&2; exit 1; }
echo "orca: each case written, a refused value, the cells, rows and pieces, every action and the menu said"
