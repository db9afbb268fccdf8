#!/usr/bin/env bash
# Compares what two builds of quembly-gen make, for a change that must keep its output: every
# board's case files in each layout, limited cases, the packages of every format, --help and the
# messages of refused runs, and the pixels of a sample of pictures in each format (SVG through
# rsvg-convert, PDF through pdftoppm, compared by ImageMagick). The packages' one-file sources
# are compared without their "// ---- FILE" lines, which name the project's own files; the
# solution and the checkers, whose sources are the generator's and the checker's own code, are
# compiled from each build and compared by what they do: the solution's answers on every board
# and the limited cases, each checker's verdict and message on right and broken answers.
# Usage: compare_builds.sh OLD-QUEMBLY-GEN NEW-QUEMBLY-GEN; says ALL SAME when nothing differs.
set -uo pipefail
for tool in rsvg-convert pdftoppm compare g++; do
  command -v "$tool" > /dev/null || { echo "compare_builds: $tool is missing" >&2; exit 2; }
done
old=$(realpath "$1") new=$(realpath "$2")
w=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds.XXXXXX")
trap 'rm -rf "$w"' EXIT
fail=0
export SOURCE_DATE_EPOCH=1700000000  # PDFs carry their time of making otherwise
export QT_HASH_SEED=0  # Qt's PDF writer orders a font's glyphs by a hash seeded anew each run
for n in $(seq 2 100); do for m in $(seq 3 100); do echo "$n $m 5000"; done; done > "$w/all.txt"
# Every board, k 5000, in each layout; and limited cases.
python3 - > "$w/limited.txt" <<'PY'
import random
random.seed(7)
for _ in range(4000):
    n = random.randint(2, 100); m = random.randint(3, 100)
    full = n * m // 3
    k = random.choice([1, 2, 3, 10, full // 2, full - 1, full, -1, 0, random.randint(1, full)])
    print(n, m, k)
PY
bin_of() { if [ "$1" = old ]; then echo "$old"; else echo "$new"; fi; }
for layout in plain kattis polygon cms; do
  for list in "$w/all.txt" "$w/limited.txt"; do
    for v in old new; do
      rm -rf "${w:?}/$v-$layout"
      mkdir -p "$w/$v-$layout"
      "$(bin_of $v)" --batch "$list" --layout "$layout" --dir "$w/$v-$layout" > "$w/$v-$layout.out" 2>&1 ||
        echo "$v $layout status $?"
    done
    if diff -rq "$w/old-$layout" "$w/new-$layout" > /dev/null && cmp -s "$w/old-$layout.out" "$w/new-$layout.out"; then
      echo "same: $layout $(basename "$list") ($(find "$w/new-$layout" -type f | wc -l) files)"
    else
      echo "DIFFERENT: $layout $(basename "$list")"; fail=1
    fi
  done
done
rm -rf "$w"/old-* "$w"/new-*

# Packages of every format, with a title that every format quotes, made twice into the same
# folder (the second run keeps the setter's files), with the default and a list of cases.
shuf -n 120 --random-source=<(yes) "$w/all.txt" > "$w/secret.txt"
for format in icpc kattis cms tps polygon; do
  for v in old new; do
    p="$w/$v-package-$format"
    # shellcheck disable=SC2016 # the title's $ is the setter's own
    "$(bin_of $v)" --package "$format" --dir "$p" --title 'A & B <"x"> {$_%} @TITLE@' --author Me \
      --license cc0 > /dev/null 2>&1 || echo "$v $format status $?"
    "$(bin_of $v)" --package "$format" --dir "$p" --batch "$w/secret.txt" > /dev/null 2>&1 ||
      echo "$v $format rerun status $?"
    find "$p" -name '*.cpp' -exec sed -i '/^\/\/ ---- /d' {} +
    find "$p" -name quembly.cpp -delete  # the solution: compared by its answers below
    # The checkers: compared by their verdicts below.
    find "$p" \( -name checker.cpp -o -name check.cpp -o -path '*/check/checker' \) -delete
    find "$p" -name problem.yaml -exec sed -i '/^uuid: /d' {} +  # each package's own
  done
  if diff -r "$w/old-package-$format" "$w/new-package-$format" > /dev/null; then
    echo "same: package $format ($(find "$w/new-package-$format" -type f | wc -l) files)"
  else
    echo "DIFFERENT: package $format"; fail=1
  fi
done

# The one-file solution of each build, compiled as a judge compiles it, on every board.
for v in old new; do
  "$(bin_of $v)" --emit-solution > "$w/$v-solution.cpp"
  g++ -std=gnu++17 -O2 -o "$w/$v-solution" "$w/$v-solution.cpp" || echo "$v solution does not compile"
done
solved=0
while read -r n m k; do
  for v in old new; do printf '%s %s\n%s\n' "$n" "$m" "$k" | "$w/$v-solution" > "$w/$v.answer"; done
  cmp -s "$w/old.answer" "$w/new.answer" || { echo "DIFFERENT: the solution on $n $m $k"; fail=1; }
  solved=$((solved + 1))
done < <(cat "$w/all.txt" "$w/limited.txt")
echo "solution answers compared: $solved"

# Each build's checker in each protocol, compiled as a judge compiles it, on a right answer and
# two broken ones (the first cell emptied, a number past the pieces) of a sample
# of boards: the same verdicts and messages.
for v in old new; do
  for format in kattis cms tps; do
    "$(bin_of $v)" --emit-checker --format "$format" > "$w/$v-checker-$format.cpp"
    g++ -std=gnu++17 -O2 -o "$w/$v-checker-$format" "$w/$v-checker-$format.cpp" ||
      echo "$v $format checker does not compile"
  done
done
checked=0
mkdir -p "$w/feedback-old" "$w/feedback-new"
while read -r n m k; do
  printf '%s %s\n%s\n' "$n" "$m" "$k" > "$w/input"
  "$w/new-solution" < "$w/input" > "$w/answer"
  awk 'NR == 1 { $1 = 0 } { print }' "$w/answer" > "$w/emptied"
  awk 'NR == 1 { $1 = 99999 } { print }' "$w/answer" > "$w/past"
  for team in answer emptied past; do
    for v in old new; do
      {
        "$w/$v-checker-kattis" "$w/input" "$w/answer" "$w/feedback-$v" < "$w/$team"
        echo "kattis $?"
        cat "$w/feedback-$v"/* 2> /dev/null
        "$w/$v-checker-cms" "$w/input" "$w/answer" "$w/$team" 2>&1
        "$w/$v-checker-tps" "$w/input" "$w/answer" "$w/$team" 2>&1
      } > "$w/$v.verdict"
      rm -f "$w/feedback-$v"/*
    done
    cmp -s "$w/old.verdict" "$w/new.verdict" ||
      { echo "DIFFERENT: the checkers on $n $m $k ($team)"; fail=1; }
    checked=$((checked + 1))
  done
done < <(shuf -n 300 --random-source=<(yes) "$w/all.txt"; head -n 300 "$w/limited.txt")
echo "checker verdicts compared: $checked"

# What each says: the help, the version, and the refusals of mistaken runs.
runs=0
while IFS= read -r args; do
  runs=$((runs + 1))
  for v in old new; do
    eval "set -- $args"
    (cd "$w" && "$(bin_of $v)" "$@" < /dev/null > "$w/$v.said" 2>&1; echo "status $?" >> "$w/$v.said")
  done
  cmp -s "$w/old.said" "$w/new.said" || { echo "DIFFERENT: quembly-gen $args"; fail=1; }
done <<'RUNS'
--help
--version
2 3
1 3 5
2 3 5 --eol cr
--batch nolist.txt
--package moodle --dir x
--package kattis --dir x --license cc0
--package kattis --dir x --license ''
--emit-validator --format cms
--emit-checker --format moodle
--emit-checker --format cms --solve
--picture-size 10x10 2 3 5
2 3 5 --cell 0 --picture p.png
--dir
--frobnicate
2 3 5 --picture p.gif --picture-size 0x5
RUNS
echo "runs compared: $runs"

# Pictures: a sample of boards and options, the PNG pixels and the PDF and SVG rendered.
count=0; differ=0
while read -r n m k; do
  for opts in "" "--numbers" "--colours" "--colours --numbers" "--cell 7" "--picture-size 300x200 --numbers"; do
    for f in png svg pdf; do
      for v in old new; do
        mkdir -p "$w/$v"
        # shellcheck disable=SC2086 # the options are words
        "$(bin_of $v)" "$n" "$m" "$k" --dir "$w/$v" $opts --picture "$w/$v/p.$f" > /dev/null 2>&1
        case $f in
          png) cp "$w/$v/p.png" "$w/$v/r.png" ;;
          svg) rsvg-convert "$w/$v/p.svg" -o "$w/$v/r.png" ;;
          pdf) pdftoppm -r 72 -png -singlefile "$w/$v/p.pdf" "$w/$v/r" ;;
        esac
      done
      count=$((count + 1))
      cmp -s "$w/old/p.$f" "$w/new/p.$f" && continue  # the same bytes
      ae=$(compare -metric AE "$w/old/r.png" "$w/new/r.png" null: 2>&1)
      if [ "$ae" != "0" ]; then differ=$((differ + 1)); echo "picture differs: $n $m $k $opts $f ($ae)"; fi
    done
  done
done < <(shuf -n 40 --random-source=<(yes) "$w/all.txt"; echo "100 100 5000"; echo "2 3 5000"; echo "7 9 16"; echo "50 50 3")
echo "pictures compared: $count, differing: $differ"
[ $differ -eq 0 ] && [ $fail -eq 0 ] && echo "ALL SAME"
