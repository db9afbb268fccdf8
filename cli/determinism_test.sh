#!/usr/bin/env bash
# The bytes depend on n, m, k and the line ends only: quembly-gen makes the same files, the same
# standard output and the same picture under the C locale and a UTF-8 one, from another current
# folder, in an environment emptied or filled with unrelated settings, and under Qt's own
# settings of a screen's scale and resolution.
# Usage: determinism_test.sh PATH-TO-QUEMBLY-GEN
set -euo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '2 3 5000\n7 9 16\n100 100 5000\n5 9 10\n4 4 -1\n' > "$work/list"

# Every kind of output, made from folder $1 into $2.
make_all() {
  local from=$1 into=$2
  mkdir -p "$into/one" "$into/batch" "$into/kattis" "$into/named"
  (
    cd "$from"
    "$gen" 7 9 16 --dir "$into/one" --picture "$into/one/board.png" > "$into/one/stdout"
    for format in png svg pdf; do
      SOURCE_DATE_EPOCH=1700000000 "$gen" 7 9 16 --dir "$into/one" --numbers --cell 40 \
        --picture "$into/one/numbers.$format" > /dev/null
    done
    "$gen" --batch "$work/list" --dir "$into/batch" > "$into/batch/stdout"
    "$gen" --batch - --layout kattis --dir "$into/kattis" < "$work/list" > "$into/kattis/stdout"
    "$gen" 5 9 10 --name case --dir "$into/named"
    printf '100 100\r\n5000\r\n' | "$gen" --solve > "$into/solve"
    "$gen" --emit-solution > "$into/solution.cpp"
  )
}

mkdir "$work/home" "$work/elsewhere"
env -i PATH=/usr/bin:/bin LC_ALL=C bash -c "$(declare -f make_all); gen='$gen' work='$work' make_all '$work/home' '$work/reference'"

locales=(C.UTF-8)
if locale -a 2>/dev/null | grep -qi '^de_DE.utf-\?8$'; then locales+=(de_DE.UTF-8); fi
runs=0
for loc in "${locales[@]}"; do
  LC_ALL=$loc make_all "$work/home" "$work/run-$loc"
  runs=$((runs + 1))
done
# Another folder, and unrelated settings that a program might wrongly read.
env -i PATH=/usr/bin:/bin bash -c "$(declare -f make_all); gen='$gen' work='$work' make_all '$work/elsewhere' '$work/run-empty-env'"
TZ=Pacific/Chatham LANG=C.UTF-8 LC_NUMERIC=C.UTF-8 QT_SCALE_FACTOR=3 POSIXLY_CORRECT=1 \
  HOME=/nonexistent TMPDIR=/nonexistent make_all "$work/elsewhere" "$work/run-filled-env"
# Qt's own settings are for a screen, and no picture is drawn for one.
QT_FONT_DPI=200 QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=3 QT_ENABLE_HIGHDPI_SCALING=1 \
  QT_USE_PHYSICAL_DPI=1 make_all "$work/home" "$work/run-qt-settings"
runs=$((runs + 3))

for run in "$work"/run-*; do
  diff -r "$work/reference" "$run" > /dev/null || {
    echo "determinism: $(basename "$run") differs:" >&2
    diff -r "$work/reference" "$run" | head -5 >&2
    exit 1
  }
done
echo "determinism: $runs runs under other locales, folders and environments give the same bytes"
