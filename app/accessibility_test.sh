#!/usr/bin/env bash
# The window as a screen reader meets it, through a real at-spi2 bus under Xvfb: the tree in
# reading order with roles, names and labels, the focus in n, 100 typed into k with a folder
# that takes no file (no box, no key lost, the message bar showing), the bar gone at the next
# write, a new count announced, and the picture's menu opened three times (the Menu key,
# Shift+F10, the Menu key), its items' focus heard with their names each time. The checks are
# app/accessibility_check.py (python3-pyatspi).
# Usage: accessibility_test.sh PATH-TO-QUEMBLY
set -uo pipefail
program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
for tool in Xvfb xauth mcookie dbus-run-session xdotool /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" > /dev/null || { echo "accessibility: no $tool here, not run"; exit 0; }
done
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || { echo "accessibility: no pyatspi, not run"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cases"

cat > "$work/session.sh" <<'SESSION'
set -u
# Qt speaks to the accessibility bus only where it is asked to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_QPA_PLATFORM
/usr/libexec/at-spi-bus-launcher --launch-immediately &
"$PROGRAM" --dir "$WORK/cases" 2> "$WORK/quembly.log" &
pid=$!
timeout 60 /usr/bin/python3 "$HERE/accessibility_check.py" "$WORK/cases"
status=$?
kill $pid 2> /dev/null
exit $status
SESSION
PROGRAM=$program WORK=$work HERE=$here timeout 120 bash "$here/../scripts/with_display.sh" \
  1280x800x24 dbus-run-session -- bash "$work/session.sh" > "$work/out" 2>&1
status=$?
grep -v '^dbus-daemon\|^SpiRegistry' "$work/out"
[ $status -eq 0 ] || { echo "accessibility: failed (status $status)" >&2; exit 1; }
echo "accessibility: the tree, the focus, typing past a failing folder, the count's announcement and the menu three times"
