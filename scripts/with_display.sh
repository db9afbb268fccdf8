#!/usr/bin/env bash
# Runs a command on an X display of its own. Xvfb picks a free display number itself
# (-displayfd), so runs started side by side never race for one, as xvfb-run -a does; only
# this run holds the cookie. The server is ended and waited for before the script returns, so
# it takes its lock file out of /tmp even where the caller's PID namespace ends right after.
# Usage: with_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]; the command's status is ours.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: with_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]" >&2; exit 2; }
screen=$1
shift
dir=$(mktemp -d)
server=
trap '[ -n "$server" ] && { kill -TERM "$server"; wait "$server"; } 2> /dev/null; rm -rf "$dir"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# The server takes every cookie in its file whatever display the entry names; the client's
# entry is added under the number once it is known.
cookie=$(mcookie)
: > "$dir/auth"
xauth -q -f "$dir/auth" add :0 . "$cookie"
mkfifo "$dir/number"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -auth "$dir/auth" \
  3> "$dir/number" > "$dir/server.log" 2>&1 &
server=$!
if ! read -r number < "$dir/number"; then
  echo "with_display: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
xauth -q -f "$dir/auth" add ":$number" . "$cookie"

set +e
DISPLAY=:$number XAUTHORITY=$dir/auth "$@"
exit $?
