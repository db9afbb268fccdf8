#!/usr/bin/env bash
# Compares what two builds of quembly-gen make, for a change that must keep its output: every
# board's case files in each layout, limited cases, and the pixels of a sample of pictures in
# each format (SVG through rsvg-convert, PDF through pdftoppm, compared by ImageMagick).
# Usage: compare_builds.sh OLD-QUEMBLY-GEN NEW-QUEMBLY-GEN; says ALL SAME when nothing differs.
set -uo pipefail
old=$(realpath "$1") new=$(realpath "$2")
w=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds.XXXXXX")
trap 'rm -rf "$w"' EXIT
fail=0
for n in $(seq 2 100); do for m in $(seq 3 100); do echo "$n $m 5000"; done; done > $w/all.txt
# Every board, k 5000, in each layout; and limited cases.
python3 - > $w/limited.txt <<'PY'
import random
random.seed(7)
for _ in range(4000):
    n = random.randint(2, 100); m = random.randint(3, 100)
    full = n * m // 3
    k = random.choice([1, 2, 3, 10, full // 2, full - 1, full, -1, 0, random.randint(1, full)])
    print(n, m, k)
PY
for layout in plain kattis polygon cms; do
  for list in $w/all.txt $w/limited.txt; do
    for v in old new; do
      mkdir -p $w/$v-$layout; rm -rf $w/$v-$layout/*
      bin=$old; [ $v = new ] && bin=$new
      $bin --batch $list --layout $layout --dir $w/$v-$layout > $w/$v-$layout.out 2>&1 || echo "$v $layout status $?"
    done
    if diff -rq $w/old-$layout $w/new-$layout > /dev/null && cmp -s $w/old-$layout.out $w/new-$layout.out; then
      echo "same: $layout $(basename $list) ($(find $w/new-$layout -type f | wc -l) files)"
    else
      echo "DIFFERENT: $layout $(basename $list)"; fail=1
    fi
  done
done
rm -rf $w/old-* $w/new-*
# Pictures: a sample of boards and options, the PNG pixels and the PDF and SVG rendered.
count=0; differ=0
while read -r n m k; do
  for opts in "" "--numbers" "--colours" "--colours --numbers" "--cell 7" "--picture-size 300x200 --numbers"; do
    for f in png svg pdf; do
      for v in old new; do
        bin=$old; [ $v = new ] && bin=$new
        mkdir -p $w/$v; $bin $n $m $k --dir $w/$v $opts --picture $w/$v/p.$f > /dev/null 2>&1
        case $f in
          png) cp $w/$v/p.png $w/$v/r.png ;;
          svg) rsvg-convert $w/$v/p.svg -o $w/$v/r.png ;;
          pdf) pdftoppm -r 72 -png -singlefile $w/$v/p.pdf $w/$v/r ;;
        esac
      done
      count=$((count + 1))
      ae=$(compare -metric AE $w/old/r.png $w/new/r.png null: 2>&1)
      if [ "$ae" != "0" ]; then differ=$((differ + 1)); echo "picture differs: $n $m $k $opts $f ($ae)"; fi
    done
  done
done < <(shuf -n 40 --random-source=<(yes) $w/all.txt; echo "100 100 5000"; echo "2 3 5000"; echo "7 9 16"; echo "50 50 3")
echo "pictures compared: $count, differing: $differ"
[ $differ -eq 0 ] && [ $fail -eq 0 ] && echo "ALL SAME"
