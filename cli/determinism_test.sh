#!/usr/bin/env bash
# The bytes depend on n, m, k and the line ends only: quembly-gen makes the same files, the same
# standard output, the same package and the same picture under the C locale and a UTF-8 one, from another current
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
    # A package's statement PDF, whose letters Qt's writer embeds as a font: Quembly's draft,
    # with no pdflatex on the path (pdfTeX's own PDFs of a 2-bit PNG differ from run to run).
    SOURCE_DATE_EPOCH=1700000000 PATH=/nonexistent "$gen" --package kattis --dir "$into/package" \
      2> /dev/null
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

# Numbered pictures from a batch: every board, then the suggested list's, on the batch's threads,
# twice; both runs the same bytes, and the suggested boards' the bytes a case alone gives. (Letters
# drawn from a thread's glyph cache once came out with other edges after the thread had drawn
# many.)
{ for n in $(seq 2 100); do for m in $(seq 3 100); do echo "$n $m 5000"; done; done
  "$gen" --suggest | sed 's/#.*//' | grep .; } | awk '!seen[$1" "$2" "$3]++' > "$work/every"
cases=$(wc -l < "$work/every")
suggested=$((cases - 9702))
for run in 1 2; do
  mkdir "$work/numbered-$run"
  "$gen" --batch "$work/every" --dir "$work/numbered-$run" --pictures png --numbers > /dev/null
done
diff -rq "$work/numbered-1" "$work/numbered-2" > /dev/null || {
  echo "determinism: two batches of numbered pictures differ:" >&2
  diff -rq "$work/numbered-1" "$work/numbered-2" | head -5 >&2
  exit 1
}
mkdir "$work/alone"
for i in $(seq 9703 "$cases"); do
  read -r n m k < <(sed -n "${i}p" "$work/every")
  "$gen" "$n" "$m" "$k" --dir "$work/alone" --numbers --picture "$work/alone/$i.png" > /dev/null
  cmp -s "$work/alone/$i.png" "$work/numbered-1/qb.$i.png" || {
    echo "determinism: case $i ($n $m $k) alone differs from the batch's picture" >&2
    exit 1
  }
done
echo "determinism: $runs runs under other locales, folders and environments give the same bytes;" \
  "two batches of $cases numbered pictures, and the $suggested suggested made alone, the same bytes"
