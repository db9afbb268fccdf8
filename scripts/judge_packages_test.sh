#!/usr/bin/env bash
# The packages of quembly-gen --package, judged by the judge systems' own tools where they are
# (../shared/judge-tools beside the project, with their Python packages): problemtools'
# verifyproblem on kattis, BAPCtools' validate and run on icpc, each with the reference
# solution, a mirrored board that is as right, and three wrong answers, and on an icpc package
# of the suggested test set. Then a second run into
# a setter's edited package, and the names that the CMS, TPS and Polygon loaders look for.
# Usage: judge_packages_test.sh PATH-TO-QUEMBLY-GEN TOOLS-FOLDER
set -uo pipefail
gen=$(realpath "$1")
tools=${2:-}
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
test_name=judge_packages_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/test_lib.sh"
# BAPCtools keeps its colours where CI is set (it leaves colorama off there): read its words.
plain() { sed -i 's/\x1b\[[0-9;]*[A-Za-z]//g' "$1"; }
# BAPCtools' STEP run in PACKAGE, its words in OUT: it must pass and say nothing that PATTERN
# finds; WHAT names the package in a failure.
bt_step() {  # bt_step PACKAGE STEP OUT PATTERN WHAT
  (cd "$1" && PYTHONPATH="$tools/bapctools" /usr/bin/python3 -m bapctools "$2" --no-bar) \
    > "$3" 2>&1 || fail "bt $2$5 failed: $(tail -5 "$3")"
  plain "$3"
  if grep -qiE "$4" "$3"; then fail "bt $2$5: $(grep -iE "$4" "$3" | head -3)"; fi
}
# The cases that catch the package's own wrong submissions, each the one its opening lines name.
catching=$'4 4 5\n2 5 -2147483648\n5 15 15\n3 4 3'
printf '4 7 5000\n100 100 5000\n2 3 1\n9 9 40\n%s\n' "$catching" > "$work/list"
# For BAPCtools' constraint checking: a list whose cases reach every bound of n, m and k.
printf '4 7 5000\n100 100 5000\n2 3 1\n9 9 40\n2 3 -2147483648\n3 100 2147483647\n%s\n' "$catching" \
  > "$work/bounds"
# Quembly's wrong submissions, as each judge's words name them.
wrong=(01-the-4x4-corners-first-block-numbered-7 02-the-merges-numbers-lowered-from-the-merged-one
  03-no-mend-of-a-split-piece 04-three-rows-one-block-too-few)
wrong_said=()
for w in "${wrong[@]}"; do wrong_said+=("WA submission $w.cpp"); done

# The reference solution with another ending: its board, changed by TRANSFORM (C++ statements
# on `rows`, a vector of rows of numbers), is what it prints.
submission() {  # submission FILE TRANSFORM
  "$gen" --emit-solution | sed -e 's/^int main() {/int ReferenceMain() {/' \
    -e 's/^ *std::ios::sync_with_stdio(false);$//' > "$1"
  cat >> "$1" <<CPP
#include <sstream>
int main() {
  std::ostringstream board;
  std::streambuf* saved = std::cout.rdbuf(board.rdbuf());
  const int status = ReferenceMain();
  std::cout.rdbuf(saved);
  std::vector<std::vector<long>> rows;
  std::istringstream lines(board.str());
  for (std::string line; std::getline(lines, line);) {
    std::istringstream cells(line);
    rows.emplace_back();
    for (long cell; cells >> cell;) rows.back().push_back(cell);
  }
  $2
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) std::cout << row[i] << (i + 1 < row.size() ? " " : "");
    std::cout << "\n";
  }
  return status;
}
CPP
}

add_submissions() {  # add_submissions PACKAGE
  mkdir -p "$1/submissions/accepted" "$1/submissions/wrong_answer"
  submission "$1/submissions/accepted/mirrored.cpp" \
    'for (auto& row : rows) std::reverse(row.begin(), row.end());'
  submission "$1/submissions/wrong_answer/one_piece_short.cpp" \
    'long c = 0; for (auto& r : rows) for (long v : r) c = std::max(c, v);
     for (auto& r : rows) for (long& v : r) if (v == c) v = c - 1;'
  submission "$1/submissions/wrong_answer/two_parts.cpp" \
    'rows.back().back() = rows.front().front();'
  submission "$1/submissions/wrong_answer/wrong_size.cpp" 'rows.push_back(rows.back());'
}

have_tools=1
[ -n "$tools" ] && [ -d "$tools/problemtools" ] && [ -d "$tools/bapctools" ] || have_tools=0
/usr/bin/python3 -c 'import yaml, plasTeX, ruamel.yaml, colorama, dateutil, argcomplete' 2> /dev/null || have_tools=0
if [ $have_tools -eq 0 ]; then
  echo "judge_packages_test: no judge tools here, problemtools and BAPCtools not run"
else
  # problemtools on the kattis package: no error, no warning, each submission as it should be;
  # the statement too where TeX is installed.
  statement=""
  if command -v pdflatex > /dev/null; then statement=statement; else echo "judge_packages_test: no TeX here, statements not compiled"; fi
  "$gen" --package kattis --dir "$work/kattis/quembly" --batch "$work/list" --license cc0 \
    --author "A Setter" 2> "$work/err" || fail "kattis package: $(cat "$work/err")"
  add_submissions "$work/kattis/quembly"
  cp -r "$tools/problemtools" "$work/pt" && chmod -R u+w "$work/pt"
  make -s -C "$work/pt/support/default_validator" > /dev/null 2>&1
  (cd "$work" && PYTHONPATH="$work/pt" /usr/bin/python3 -m problemtools.verifyproblem \
    "$work/kattis/quembly" -p config data validators submissions $statement) > "$work/verify" 2>&1
  grep -q "tested: 0 errors, 0 warnings" "$work/verify" || fail "verifyproblem: $(tail -5 "$work/verify")"
  for s in 'AC submission mirrored.cpp' 'AC submission quembly.cpp' 'WA submission one_piece_short.cpp' \
    'WA submission two_parts.cpp' 'WA submission wrong_size.cpp' "${wrong_said[@]}"; do
    grep -q "$s (C++) OK" "$work/verify" || fail "verifyproblem did not judge $s as it should"
  done

  # DOMjudge's importer, as its own file checks read the kattis package zipped: the statement
  # and the time limit are found.
  if [ -f "$tools/domjudge/import_check.py" ]; then
    (cd "$work/kattis" && /usr/bin/python3 -c 'import shutil; shutil.make_archive("quembly", "zip", "quembly")')
    /usr/bin/python3 "$tools/domjudge/import_check.py" "$work/kattis/quembly.zip" > "$work/domjudge" 2>&1 ||
      fail "DOMjudge's import check: $(grep DANGER "$work/domjudge")"
    grep -q "'timelimit': 1.0" "$work/domjudge" || fail "DOMjudge takes no time limit: $(head -1 "$work/domjudge")"
    grep -q "problem statement from: problem_statement/problem.pdf" "$work/domjudge" ||
      fail "DOMjudge finds no statement"
    if grep -q "^WARNING" "$work/domjudge"; then fail "DOMjudge warns: $(grep '^WARNING' "$work/domjudge")"; fi
  fi

  # BAPCtools on the icpc package: validation with its generic mutations, then the runs, and
  # the statement's bounds against the validators' (bt constraints: no value on one side only).
  "$gen" --package icpc --dir "$work/icpc/quembly" --batch "$work/bounds" --license cc0 \
    --author "A Setter" 2> "$work/err" || fail "icpc package: $(cat "$work/err")"
  add_submissions "$work/icpc/quembly"
  # bt generate first: it makes every case of Quembly's again, byte for byte, by the generator
  # and the generators.yaml of the package, and one case more drawn by its seed.
  (cd "$work/icpc/quembly" && find data -type f | sort | xargs md5sum) > "$work/icpc-data"
  steps=(generate validate run constraints)
  [ -n "$statement" ] && steps+=(pdf zip)
  for step in "${steps[@]}"; do
    bt_step "$work/icpc/quembly" "$step" "$work/bt-$step" "warning|error|not properly|required:" ""
    if [ "$step" = generate ]; then
      (cd "$work/icpc/quembly" && md5sum --quiet -c "$work/icpc-data") > "$work/icpc-changed" 2>&1 ||
        fail "bt generate changed the data: $(head -3 "$work/icpc-changed")"
      [ -s "$work/icpc/quembly/data/secret/drawn.in" ] || fail "bt generate drew no case by its seed"
    fi
  done
  grep -q "Generic Invalidation: Done" "$work/bt-validate" || fail "bt validate ran no mutation"
  # bt fuzz draws cases by the generator's {seed} rule and finds no accepted submission wrong.
  (cd "$work/icpc/quembly" && PYTHONPATH="$tools/bapctools" /usr/bin/python3 -m bapctools fuzz \
    --time 20 -j 2 --no-bar) > "$work/bt-fuzz" 2>&1 || fail "bt fuzz failed: $(tail -3 "$work/bt-fuzz")"
  plain "$work/bt-fuzz"
  grep -q "Found 0 testcases in total" "$work/bt-fuzz" || fail "bt fuzz: $(tail -3 "$work/bt-fuzz")"
  if grep -iE "warning|error" "$work/bt-fuzz"; then fail "bt fuzz: $(grep -iE 'warning|error' "$work/bt-fuzz" | head -3)"; fi
  # The validator's and checker's own tests are run: an invalid input made valid fails them.
  for f in invalid_input/01-sign.in invalid_output/01-two-parts.out valid_output/01-mirrored.out; do
    [ -s "$work/icpc/quembly/data/$f" ] || fail "icpc: no data/$f"
  done
  cp "$work/icpc/quembly/data/invalid_input/01-sign.in" "$work/sign.in"
  printf '2 3\n5000\n' > "$work/icpc/quembly/data/invalid_input/01-sign.in"
  (cd "$work/icpc/quembly" && PYTHONPATH="$tools/bapctools" /usr/bin/python3 -m bapctools \
    validate --no-bar) > "$work/bt-v2" 2>&1 && fail "bt validate takes a valid input as invalid"
  cp "$work/sign.in" "$work/icpc/quembly/data/invalid_input/01-sign.in"

  # A title and authors with every character LaTeX takes specially, and letters past ASCII:
  # BAPCtools puts them into its LaTeX as they are, and reads one person a name.
  # shellcheck disable=SC2016 # the title's $ is the setter's own
  "$gen" --package icpc --dir "$work/marks/quembly" --batch "$work/bounds" --license cc0 \
    --title 'A & B {x} 100% #1 ~^ _$ \ Ünï' --author 'Ann & Bob_1 {x}, Cy and Dée' \
    2> "$work/err" || fail "icpc package of marked texts: $(cat "$work/err")"
  steps=(validate)
  [ -n "$statement" ] && steps+=(pdf zip)
  for step in "${steps[@]}"; do
    bt_step "$work/marks/quembly" "$step" "$work/bt-m-$step" "warning|error" " of marked texts"
  done

  # Without a list, the package's secret data is the suggested test set: BAPCtools takes it too.
  "$gen" --package icpc --dir "$work/suggested/quembly" 2> "$work/err" ||
    fail "icpc package of the suggested set: $(cat "$work/err")"
  inputs=("$work"/suggested/quembly/data/secret/*.in)
  [ "${#inputs[@]}" = "$("$gen" --suggest | grep -vc '^#')" ] ||
    fail "the suggested package lacks cases"
  for step in validate run; do
    bt_step "$work/suggested/quembly" "$step" "$work/bt-s-$step" \
      "warning|error|not properly|required:" " of the suggested set"
  done
  for s in 'accepted/mirrored.cpp: *AC' 'accepted/quembly.cpp: *AC' 'wrong_answer/one_piece_short.cpp: *WA' \
    'wrong_answer/two_parts.cpp: *WA' 'wrong_answer/wrong_size.cpp: *WA'; do
    grep -qE "$s" "$work/bt-run" || fail "bt run did not judge $s"
  done
  for w in "${wrong[@]}"; do
    grep -qE "wrong_answer/$w.cpp: *WA" "$work/bt-run" || fail "bt run did not judge $w"
    grep -qE "wrong_answer/$w.cpp: *WA" "$work/bt-s-run" || fail "bt run of the suggested set did not judge $w"
  done

  # A case taken out of the list that alone caught a wrong submission: the judges' tools say so
  # on the rerun package, verifyproblem and bt run both failing.
  grep -v '^3 4 3$' "$work/list" > "$work/short"
  "$gen" --package kattis --dir "$work/kattis/quembly" --batch "$work/short" --license cc0 \
    --author "A Setter" 2> "$work/err" || fail "kattis rerun of a shorter list: $(cat "$work/err")"
  (cd "$work" && PYTHONPATH="$work/pt" /usr/bin/python3 -m problemtools.verifyproblem \
    "$work/kattis/quembly" -p submissions) > "$work/verify-short" 2>&1
  if ! grep -q "WA submission 04-three-rows-one-block-too-few.cpp (C++) got AC" "$work/verify-short" ||
    grep -q "tested: 0 errors" "$work/verify-short"; then
    fail "verifyproblem lets a wrong submission pass: $(tail -3 "$work/verify-short")"
  fi
  "$gen" --package icpc --dir "$work/icpc/quembly" --batch "$work/short" --license cc0 \
    --author "A Setter" 2> "$work/err" || fail "icpc rerun of a shorter list: $(cat "$work/err")"
  (cd "$work/icpc/quembly" && PYTHONPATH="$tools/bapctools" /usr/bin/python3 -m bapctools run \
    --no-bar) > "$work/bt-short" 2>&1 && fail "bt run lets a wrong submission pass"
  plain "$work/bt-short"
  grep -qE "wrong_answer/04-three-rows-one-block-too-few.cpp: *AC" "$work/bt-short" ||
    fail "bt run of the shorter list: $(grep -i 'three-rows' "$work/bt-short")"
fi

# A second run into a setter's package: their edits stay, the data follows the new list, the
# cases of the longer list go, every other file stays.
p="$work/setter"
"$gen" --package kattis --dir "$p" --batch "$work/list" 2> /dev/null || fail "first run"
echo "# the setter's" >> "$p/problem.yaml"
echo "% the setter's story" >> "$p/problem_statement/problem.en.tex"
echo "mine" > "$p/data/secret/notes.txt"
echo "mine" > "$p/data/secret/extra.in"
printf '5 5 5000\n' | "$gen" --package kattis --dir "$p" --batch - 2> /dev/null || fail "second run"
grep -q "# the setter's" "$p/problem.yaml" || fail "second run: problem.yaml lost the edit"
grep -q "% the setter's story" "$p/problem_statement/problem.en.tex" || fail "second run: statement lost the edit"
[ "$(cat "$p/data/secret/01-standard-above-max.in")" = "$(printf '5 5\n5000')" ] ||
  fail "second run: 01 is not the new case"
old=("$p"/data/secret/0[2-8]-*)
[ -e "${old[0]}" ] && fail "second run: old cases left"
new=("$p"/data/secret/01-*)
[ "${#new[@]}" = 2 ] || fail "second run: not one new case"
if [ ! -e "$p/data/secret/notes.txt" ] || [ ! -e "$p/data/secret/extra.in" ]; then
  fail "second run: a file of the setter's went"
fi

# What the other systems' loaders look for.
"$gen" --package cms --dir "$work/cms" --batch "$work/list" 2> /dev/null || fail "cms package"
for f in task.yaml statement/statement.pdf sol/quembly.cpp check/checker.cpp input/input0.txt \
  output/output5.txt; do
  [ -s "$work/cms/$f" ] || fail "cms: no $f"
done
grep -qx 'n_input: 10' "$work/cms/task.yaml" || fail "cms: n_input is not 10"
# Where no C++ compiler is found, a cms package is refused before anything is written: CMS
# would judge it by diff.
PATH=/nonexistent "$gen" --package cms --dir "$work/cms-nocxx" 2> "$work/err"
status=$?
if [ $status -ne 2 ] || ! grep -q "would judge by diff" "$work/err" || [ -e "$work/cms-nocxx" ]; then
  fail "cms without a compiler: $(cat "$work/err")"
fi
# Without pdflatex a kattis package's PDF is Quembly's draft, and the run says so.
PATH=/nonexistent "$gen" --package kattis --dir "$work/kattis-notex" 2> "$work/err" > /dev/null ||
  fail "kattis without TeX: $(cat "$work/err")"
grep -q "problem_statement/problem.pdf holds Quembly's draft, not problem_statement/problem.en.tex: no pdflatex here" "$work/err" ||
  fail "kattis without TeX says nothing of its PDF: $(cat "$work/err")"
if ! grep -qx 'infile: ""' "$work/cms/task.yaml" || ! grep -qx 'outfile: ""' "$work/cms/task.yaml"; then
  fail "cms: infile and outfile are not empty"
fi
[ "$(head -c 5 "$work/cms/statement/statement.pdf")" = "%PDF-" ] || fail "cms: statement is no PDF"
# The statement shows each sample, its input, output and picture.
if command -v pdftotext > /dev/null; then
  text=$(pdftotext "$work/cms/statement/statement.pdf" -)
  for words in "Sample 1" "Sample 2" "7 9" "16 16 16 16 16 16 16 16 16"; do
    grep -qF "$words" <<< "$text" || fail "cms: the statement lacks '$words'"
  done
  [ "$(pdfimages -list "$work/cms/statement/statement.pdf" | tail -n +3 | wc -l)" -ge 2 ] ||
    fail "cms: the statement lacks the samples' pictures"
fi
"$gen" --package tps --dir "$work/tps" --batch "$work/list" 2> /dev/null || fail "tps package"
for f in problem.json subtasks.json solutions.json gen/data gen/gen.cpp validator/Makefile \
  validator/validator.cpp checker/Makefile checker/checker.cpp solution/quembly.cpp \
  statement/index.md statement/sample-01.png statements/en_US.pdf tests/0-01.in tests/1-04.out; do
  [ -s "$work/tps/$f" ] || fail "tps: no $f"
done
# TPS's own scripts on the tps package: verify finds no error, gen makes the same tests anew,
# invoke judges each submission as it should be, each compiled with TPS's own C++14 lines.
if [ -n "$tools" ] && [ -f "$tools/tps/tps.sh" ] && /usr/bin/python3 -c 'import psutil' 2> /dev/null; then
  tps() { (cd "$work/tps" && PYTHON=/usr/bin/python3 bash "$tools/tps/tps.sh" "$@"); }
  cp -r "$tools/tps/scripts" "$work/tps/scripts" && chmod -R u+w "$work/tps/scripts"
  tps verify > "$work/tps-verify" 2>&1 || fail "tps verify: $(grep ERROR "$work/tps-verify")"
  if grep -q "ERROR" "$work/tps-verify"; then fail "tps verify: $(grep ERROR "$work/tps-verify")"; fi
  cp -r "$work/tps/tests" "$work/tps-tests"
  tps gen > "$work/tps-gen" 2>&1 || fail "tps gen: $(tail -3 "$work/tps-gen")"
  for t in "$work"/tps-tests/*; do
    cmp -s "$t" "$work/tps/tests/${t##*/}" || fail "tps gen made ${t##*/} otherwise"
  done
  add_submissions "$work/tps"
  for s in quembly:100 mirrored:100 one_piece_short:0 two_parts:0 wrong_size:0 "${wrong[@]/%/:0}"; do
    file=$(find "$work/tps/solution" "$work/tps/submissions" -name "${s%%:*}.cpp")
    tps invoke "$file" > "$work/tps-invoke" 2>&1 || fail "tps invoke ${s%%:*}: $(tail -3 "$work/tps-invoke")"
    grep -q "^${s##*:}/100 pts" "$work/tps-invoke" ||
      fail "tps invoke ${s%%:*}: $(grep 'pts$' "$work/tps-invoke")"
  done
  # tps stress, by the generator's seeded draws: a wrong submission is hacked, the reference not.
  tps stress -k -r 300 --seed=1 "solution/${wrong[0]}.cpp" 'gen --seed {random.randint(0, 2**31 - 1)}' \
    > "$work/tps-stress" 2>&1
  status=$?
  if [ $status -ne 100 ] || ! grep -q "^gen --seed" "$work/tps/logs/hacked.txt"; then
    fail "tps stress did not hack ${wrong[0]} (status $status): $(tail -3 "$work/tps-stress")"
  fi
  tps stress -r 20 --seed=1 solution/quembly.cpp 'gen --seed {random.randint(0, 2**31 - 1)}' \
    > "$work/tps-stress" 2>&1 || fail "tps stress hacked the reference: $(tail -3 "$work/tps-stress")"
else
  echo "judge_packages_test: no TPS or no python3-psutil here, tps verify not run"
fi
"$gen" --package polygon --dir "$work/polygon" --batch "$work/list" 2> /dev/null || fail "polygon package"
for f in problem.xml files/validator.cpp files/check.cpp solutions/quembly.cpp tests/01 \
  tests/06.a statements/english/problem.tex statements/english/sample-01.png; do
  [ -s "$work/polygon/$f" ] || fail "polygon: no $f"
done
grep -q '<input-path-pattern>tests/%02d</input-path-pattern>' "$work/polygon/problem.xml" ||
  fail "polygon: no test pattern"
grep -q '<test-count>10</test-count>' "$work/polygon/problem.xml" || fail "polygon: test count"
[ "$(grep -o 'tag="wrong-answer"' "$work/polygon/problem.xml" | wc -l)" = 4 ] ||
  fail "polygon: not four wrong submissions"
/usr/bin/python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
  "$work/polygon/problem.xml" || fail "polygon: problem.xml is no XML"
# Polygon's validator and checker tests, each judged by the package's testlib programs as
# Polygon runs them: the verdict that problem.xml gives it.
if [ -n "$tools" ] && [ -f "$tools/testlib/testlib.h" ]; then
  for program in validator check; do
    g++ -std=gnu++17 -O1 -I "$tools/testlib" -o "$work/polygon-$program" \
      "$work/polygon/files/$program.cpp" 2> "$work/err" || fail "polygon: $program: $(head -3 "$work/err")"
  done
  /usr/bin/python3 - "$work/polygon" > "$work/polygon-verdicts" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1] + "/problem.xml").getroot()
for kind, path in (("validator", "assets/validators/validator/testset"), ("check", "assets/checker/testset")):
    testset = root.find(path)
    assert int(testset.find("test-count").text) == len(testset.findall("tests/test"))
    for number, test in enumerate(testset.findall("tests/test"), 1):
        print(kind, "%02d" % number, test.get("verdict"))
PY
  [ "$(grep -c . "$work/polygon-verdicts")" -ge 10 ] || fail "polygon: few validator and checker tests"
  while read -r kind number verdict; do
    if [ "$kind" = validator ]; then
      got=invalid
      "$work/polygon-validator" < "$work/polygon/files/tests/validator-tests/$number" > /dev/null 2>&1 &&
        got=valid
    else
      t=$work/polygon/files/tests/checker-tests/$number
      got="wrong-answer"
      "$work/polygon-check" "$t" "$t.o" "$t.a" > /dev/null 2>&1 && got=ok
    fi
    [ "$got" = "$verdict" ] || fail "polygon: $kind test $number is $got, not $verdict"
  done < "$work/polygon-verdicts"
fi
[ "$(grep -c 'sample="true"' "$work/polygon/problem.xml")" = 2 ] || fail "polygon: not two samples"
# The statement compiles with olymp.sty as the judge tools' README says, in its own folder, the
# samples' files and pictures found from there.
if [ -n "$tools" ] && [ -f "$tools/olymp/olymp.sty" ] && command -v pdflatex > /dev/null; then
  cp "$tools/olymp/olymp.sty" "$work/polygon/statements/english/"
  (cd "$work/polygon/statements/english" && pdflatex -interaction=nonstopmode -halt-on-error problem.tex) \
    > "$work/olymp" 2>&1 || fail "polygon: the statement does not compile: $(grep -A3 '^!' "$work/olymp")"
  grep -q "sample-01.png" "$work/olymp" || fail "polygon: the statement shows no sample picture"
  rm "$work/polygon/statements/english/olymp.sty"
else
  echo "judge_packages_test: no olymp.sty or no TeX here, the Polygon statement not compiled"
fi

# CMS's own polygon loader takes the polygon package: its checker (not diff) and its statement.
if [ -n "$tools" ] && [ -f "$tools/cms/run_loader.py" ] && command -v g++ > /dev/null; then
  cp -r "$tools/cms" "$work/cms-loader" && chmod -R u+w "$work/cms-loader"
  (cd "$work/cms-loader" && /usr/bin/python3 run_loader.py polygon "$work/polygon") \
    > "$work/cms-polygon" 2>&1 || fail "CMS's polygon loader: $(tail -3 "$work/cms-polygon")"
  grep -q "task_type_parameters = \['alone', \['', ''\], 'comparator'\]" "$work/cms-polygon" ||
    fail "CMS's polygon loader judges without the checker: $(grep task_type "$work/cms-polygon")"
  grep -q "primary: \['en'\]" "$work/cms-polygon" || fail "CMS's polygon loader finds no statement"
  grep -q "score_type_parameters = \[\[0, 2\], \[100, 8\]\]" "$work/cms-polygon" ||
    fail "CMS's polygon loader scores the samples: $(grep score_type "$work/cms-polygon")"
  grep -q "testcases: \[('000', True).*('009', True)\]" "$work/cms-polygon" ||
    fail "CMS's polygon loader: $(grep testcases "$work/cms-polygon")"
  # CMS's tps loader takes the tps package: its checker, the samples with no points, English.
  (cd "$work/cms-loader" && /usr/bin/python3 run_loader.py tps "$work/tps") \
    > "$work/cms-tps" 2>&1 || fail "CMS's tps loader: $(tail -3 "$work/cms-tps")"
  grep -q "task_type_parameters = \['alone', \['', ''\], 'comparator'\]" "$work/cms-tps" ||
    fail "CMS's tps loader judges without the checker: $(grep task_type "$work/cms-tps")"
  grep -qF "score_type_parameters = [[0, '0\\\\-01|0\\\\-02', 'Samples'], [100, " "$work/cms-tps" ||
    fail "CMS's tps loader scores the samples: $(grep score_type "$work/cms-tps")"
  grep -q "primary: \['en_US'\]" "$work/cms-tps" || fail "CMS's tps loader finds no English statement"
  # The cms package, its checker built by quembly-gen: in English, judged by the checker, the
  # samples public with no points, and with no warning.
  [ -x "$work/cms/check/checker" ] || fail "cms: check/checker was not built"
  (cd "$work/cms-loader" && /usr/bin/python3 run_loader.py italy_yaml "$work/cms") \
    > "$work/cms-italy" 2>&1 || fail "CMS's italy_yaml loader: $(tail -3 "$work/cms-italy")"
  grep -q "score_type_parameters = \[\[0, 2\], \[100, 8\]\]" "$work/cms-italy" ||
    fail "CMS's italy_yaml loader scores the samples: $(grep score_type "$work/cms-italy")"
  grep -q "testcases: \[('000', True), ('001', True), ('002', False)" "$work/cms-italy" ||
    fail "CMS's italy_yaml loader: the samples are not the public cases"
  grep -q "primary: \['en'\]" "$work/cms-italy" || fail "CMS's italy_yaml loader: no English statement"
  grep -q "'comparator'\]" "$work/cms-italy" || fail "CMS's italy_yaml loader judges without the checker"
  if grep -q "WARNING" "$work/cms-italy"; then fail "CMS's italy_yaml loader: $(grep WARNING "$work/cms-italy")"; fi
else
  echo "judge_packages_test: no CMS loaders or no g++ here, CMS's polygon loader not run"
fi

# Every package rerun as a setter reruns it: a new title, one sample, a shorter list, their own
# words in the statement. The judges' tools take each again, and every statement follows: the
# setter's words kept, Quembly's parts (the title, the samples and their pictures) new.
story='Cut the board into as many L pieces as the limit allows.'
grep -v '^9 9 40$' "$work/list" > "$work/rerun-list"
grep -v '^9 9 40$' "$work/bounds" > "$work/rerun-bounds"
printf '3 4 5000\n' > "$work/rerun-samples"
[ -n "$tools" ] && [ -f "$tools/olymp/olymp.sty" ] && cp "$tools/olymp/olymp.sty" "$work/polygon/statements/english/"
for format in kattis icpc tps polygon cms; do
  case $format in
    kattis) p=$work/kattis/quembly list=rerun-list source=problem_statement/problem.en.tex pdf=problem_statement/problem.pdf ;;
    icpc) p=$work/icpc/quembly list=rerun-bounds source=statement/problem.en.tex pdf="" ;;
    tps) p=$work/tps list=rerun-list source=statement/index.md pdf=statements/en_US.pdf ;;
    polygon) p=$work/polygon list=rerun-list source=statements/english/problem.tex pdf=statements/.pdf/english/problem.pdf ;;
    cms) p=$work/cms list=rerun-list source=statement/statement.md pdf=statement/statement.pdf ;;
  esac
  # The setter writes the story in place of the marked paragraph.
  [ -n "$source" ] && sed -i "s/^\\\\textbf{TO THE SETTER: the task's story.*}$/$story/; s/^TO THE SETTER: the task's story.*$/$story/" "$p/$source"
  "$gen" --package "$format" --dir "$p" --batch "$work/$list" --samples "$work/rerun-samples" \
    --title "Board Cutting" --license cc0 --author "A Setter" > "$work/rerun-out" 2> "$work/rerun-err" ||
    fail "$format rerun: $(cat "$work/rerun-err")"
  grep -q "^$format package in .*: 1 sample, " "$work/rerun-out" || fail "$format rerun: $(cat "$work/rerun-out")"
  if grep -q "holds Quembly's draft\|still holds an earlier text" "$work/rerun-err" && command -v pdflatex > /dev/null; then
    fail "$format rerun: the PDF does not follow the statement: $(cat "$work/rerun-err")"
  fi
  [ -z "$source" ] && continue
  for words in "$story" "Board Cutting"; do
    grep -qF "$words" "$p/$source" || fail "$format rerun: $source lacks '$words'"
  done
  if grep -qE "sample-02|0-02|tests/02" "$p/$source"; then fail "$format rerun: $source names the second sample"; fi
  [ -e "$p/$(dirname "$source")/sample-02.png" ] && fail "$format rerun: the second sample's picture stays"
  if [ -n "$pdf" ] && command -v pdftotext > /dev/null && { [ "$format" != kattis ] && [ "$format" != polygon ] || command -v pdflatex > /dev/null; }; then
    text=$(pdftotext "$p/$pdf" - | tr '\n' ' ')
    for words in "$story" "Board Cutting"; do
      grep -qF "$words" <<< "$text" || fail "$format rerun: $pdf lacks '$words'"
    done
  fi
done
rm -f "$work/polygon/statements/english/olymp.sty"
if [ $have_tools -eq 1 ]; then
  (cd "$work" && PYTHONPATH="$work/pt" /usr/bin/python3 -m problemtools.verifyproblem \
    "$work/kattis/quembly" -p config data validators submissions ${statement:+"$statement"}) \
    > "$work/verify-rerun" 2>&1
  grep -q "tested: 0 errors, 0 warnings" "$work/verify-rerun" || fail "verifyproblem of the rerun: $(tail -5 "$work/verify-rerun")"
  if [ -f "$tools/domjudge/import_check.py" ]; then
    rm -f "$work/kattis/quembly.zip"
    (cd "$work/kattis" && /usr/bin/python3 -c 'import shutil; shutil.make_archive("quembly", "zip", "quembly")')
    /usr/bin/python3 "$tools/domjudge/import_check.py" "$work/kattis/quembly.zip" > "$work/domjudge-rerun" 2>&1 ||
      fail "DOMjudge's import check of the rerun: $(grep DANGER "$work/domjudge-rerun")"
  fi
  steps=(generate validate run constraints)
  [ -n "$statement" ] && steps+=(pdf zip)
  for step in "${steps[@]}"; do
    bt_step "$work/icpc/quembly" "$step" "$work/bt-rerun-$step" \
      "warning|error|not properly|required:" " of the rerun"
  done
fi
if [ -n "$tools" ] && [ -f "$tools/tps/tps.sh" ] && /usr/bin/python3 -c 'import psutil' 2> /dev/null; then
  tps verify > "$work/tps-verify" 2>&1 || fail "tps verify of the rerun: $(grep ERROR "$work/tps-verify")"
  if grep -q "ERROR" "$work/tps-verify"; then fail "tps verify of the rerun: $(grep ERROR "$work/tps-verify")"; fi
  rm -rf "$work/tps-tests" && cp -r "$work/tps/tests" "$work/tps-tests"
  tps gen > "$work/tps-gen" 2>&1 || fail "tps gen of the rerun: $(tail -3 "$work/tps-gen")"
  for t in "$work"/tps-tests/*.in "$work"/tps-tests/*.out; do
    cmp -s "$t" "$work/tps/tests/${t##*/}" || fail "tps gen of the rerun made ${t##*/} otherwise"
  done
  for s in quembly:100 "${wrong[3]}:0"; do
    tps invoke "solution/${s%%:*}.cpp" > "$work/tps-invoke" 2>&1 || fail "tps invoke ${s%%:*} of the rerun"
    grep -q "^${s##*:}/100 pts" "$work/tps-invoke" || fail "tps invoke ${s%%:*} of the rerun: $(grep 'pts$' "$work/tps-invoke")"
  done
fi
if [ -n "$tools" ] && [ -f "$tools/cms/run_loader.py" ] && command -v g++ > /dev/null; then
  for loader in polygon:polygon tps:tps italy_yaml:cms; do
    (cd "$work/cms-loader" && /usr/bin/python3 run_loader.py "${loader%%:*}" "$work/${loader##*:}") \
      > "$work/cms-rerun" 2>&1 || fail "CMS's ${loader%%:*} loader of the rerun: $(tail -3 "$work/cms-rerun")"
    grep -q "'comparator'\]" "$work/cms-rerun" || fail "CMS's ${loader%%:*} loader of the rerun judges without the checker"
  done
fi

finish "every package is whole and judged as it should be"
