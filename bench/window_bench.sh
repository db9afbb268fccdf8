#!/usr/bin/env bash
# The real window timed from X events under Xvfb (bench/window_bench.py): a key pressed in k and
# a resize, each until both files are in place, against writing and renaming the same files after
# each event, and a bare Qt window that does nothing else. On disk (a scratch folder here) and on
# tmpfs (/dev/shm) where there is one.
# Usage: window_bench.sh PATH-TO-QUEMBLY PATH-TO-BARE-WINDOW   (make bench runs it)
set -euo pipefail
program=$(realpath "$1")
bare=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
folders=("$(mktemp -d "$PWD/window-bench.XXXXXX")")
[ -w /dev/shm ] && folders+=("$(mktemp -d /dev/shm/window-bench.XXXXXX)")
trap 'rm -rf "${folders[@]}"' EXIT
bash "$here/../scripts/with_display.sh" 1280x1024x24 /usr/bin/python3 "$here/window_bench.py" "$program" \
  "$bare" "${folders[@]}"
