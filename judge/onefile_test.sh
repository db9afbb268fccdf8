#!/usr/bin/env bash
# The one-file validators and checkers, as built, give the same verdicts in every judge's
# protocol on one table of near misses: the Kattis ones (exit 42 or 43), the testlib ones
# (exit 0 or not) where testlib.h was found, the CMS checker (score 1.0 or 0.0), and the TPS
# validator (exit 0 or 1) and checker (score 1 or 0 with TPS's verdict lines).
# Usage: onefile_test.sh BUILD-CLI-FOLDER
set -uo pipefail
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=onefile_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
testlib=1
[ -x "$bin/quembly-validator-testlib" ] || { testlib=0; echo "onefile_test: no testlib builds, testlib rows skipped"; }

# Inputs: valid (1) or not (0), then the bytes, with printf's escapes.
while IFS='|' read -r valid text; do
  # shellcheck disable=SC2059 # the table's texts are printf formats, for their escapes
  printf "$text" > "$work/in"
  "$bin/quembly-validator-kattis" < "$work/in" 2> /dev/null
  status=$?
  [ $status -eq $((valid ? 42 : 43)) ] || fail "kattis validator: status $status on '$text'"
  "$bin/quembly-validator-tps" < "$work/in" 2> /dev/null
  status=$?
  [ $status -eq $((valid ? 0 : 1)) ] || fail "tps validator: status $status on '$text'"
  if [ $testlib -eq 1 ]; then
    "$bin/quembly-validator-testlib" < "$work/in" > /dev/null 2>&1
    status=$?
    { [ "$valid" -eq 1 ] && [ $status -eq 0 ]; } || { [ "$valid" -eq 0 ] && [ $status -ne 0 ]; } ||
      fail "testlib validator: status $status on '$text'"
  fi
done <<'TABLE'
1|2 3\n5000\n
1|100 100\n-2147483648\n
1|10 30\n2147483647\n
1|7 9\n0\n
0|2 3\r\n5000\r\n
0|2 3\n5000\r\n
0|02 3\n5\n
0|2 03\n5\n
0|+2 3\n5\n
0|2  3\n5\n
0|2\t3\n5\n
0| 2 3\n5\n
0|2 3 \n5\n
0|2 3\n5
0|2 3\n5\n\n
0|2 3\n5\n7\n
0|1 3\n5\n
0|2 2\n5\n
0|2 3\n100000000000\n
0|2 101\n5\n
0|101 3\n5\n
0|2 3\n2147483648\n
0|2 3\n-2147483649\n
0|2 3\n007\n
0|2 3\n$10\n
0|2 3\n-0\n
0|2 3\n- 5\n
0|2 3\n5\n\x01
0|
TABLE

# Answers: right (1) or not (0), the case, the judge's answer and the team's output.
while IFS='|' read -r right input answer output; do
  # shellcheck disable=SC2059 # the table's texts are printf formats, for their escapes
  {
    printf "$input" > "$work/input"
    printf "$answer" > "$work/answer"
    printf "$output" > "$work/output"
  }
  mkdir -p "$work/feedback"
  "$bin/quembly-checker-kattis" "$work/input" "$work/answer" "$work/feedback" < "$work/output"
  status=$?
  [ $status -eq $((right ? 42 : 43)) ] || fail "kattis checker: status $status on '$output'"
  if [ "$right" -eq 0 ] && [ ! -s "$work/feedback/judgemessage.txt" ]; then
    fail "kattis checker: no reason for '$output'"
  fi
  rm -rf "$work/feedback"
  score=$("$bin/quembly-checker-cms" "$work/input" "$work/answer" "$work/output" 2> /dev/null)
  want=0.0
  [ "$right" -eq 1 ] && want=1.0
  [ "$score" = "$want" ] ||
    fail "cms checker: score '$score' on '$output'"
  score=$("$bin/quembly-checker-tps" "$work/input" "$work/answer" "$work/output" 2> "$work/verdict")
  verdict=$(head -1 "$work/verdict")
  reason=$(sed -n 2p "$work/verdict")
  if [ "$right" -eq 1 ]; then
    want="1 Correct"
  else
    want="0 Wrong Answer"
    [ -n "$reason" ] || fail "tps checker: no reason for '$output'"
  fi
  [ "$score $verdict" = "$want" ] || fail "tps checker: '$score' '$verdict' on '$output'"
  if [ $testlib -eq 1 ]; then
    "$bin/quembly-checker-testlib" "$work/input" "$work/output" "$work/answer" > /dev/null 2>&1
    status=$?
    [ $status -eq $((right ? 0 : 1)) ] || fail "testlib checker: status $status on '$output'"
  fi
done <<'TABLE'
1|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 2\n1 2 2\n
1|2 3\n5000\n|1 1 2\n1 2 2\n|2 1 1\n2 2 1\n
1|2 3\n5000\n|1 1 2\n1 2 2\n|1\n1\n2\n1\n2\n2\n
1|2 3\n5000\n|1 1 2\n1 2 2\n|  1\t1 2 \r\n1 2 2
1|4 4\n5\n|1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 0 4\n|1 1 0 2\n1 0 2 2\n3 0 0 4\n3 3 4 4\n
1|2 3\n0\n|0 0 0\n0 0 0\n|0 0 0\n0 0 0\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 2\n1 2\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 2\n1 two 2\n
1|2 3\n5000\n|1 1 2\n1 2 2\n|01 000000001 0000000002\n0001 00000000000000000002 2\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 2\n1 4294967297 2\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|\xef\xbb\xbf1 1 2\n1 2 2\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|\x7fELF\x02\x01
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 3\n1 3 3\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 1\n1 1 1\n
0|2 3\n5000\n|1 1 2\n1 2 2\n|1 1 2 2\n1 1 2 2\n
0|4 4\n5\n|1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 0 4\n|1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 4 1\n
0|4 4\n5\n|1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 0 4\n|1 1 2 2\n1 0 0 2\n3 3 3 4\n0 0 4 4\n
1|5 9\n10\n|5 5 5 5 8 8 9 6 6\n5 5 5 10 8 9 9 6 7\n5 5 10 10 4 4 2 7 7\n5 5 10 3 4 3 2 2 1\n5 5 10 3 3 3 3 1 1\n|5 5 5 5 8 8 9 6 6\n5 5 5 10 8 9 9 6 7\n5 5 10 10 4 4 2 7 7\n5 5 10 3 4 3 2 2 1\n5 5 10 3 3 3 3 1 1\n
0|5 9\n10\n|5 5 5 5 8 8 9 6 6\n5 5 5 10 8 9 9 6 7\n5 5 10 10 4 4 2 7 7\n5 5 10 3 4 3 2 2 1\n5 5 10 3 3 3 3 1 1\n|5 5 5 5 8 8 9 6 6\n5 5 5 10 8 9 9 6 7\n5 5 10 10 4 4 2 7 7\n5 5 10 5 4 3 2 2 1\n5 5 10 5 5 3 3 1 1\n
TABLE

# CMS takes a checker's message in ASCII alone: a team's own bytes are escaped in it.
printf '2 3\n5000\n' > "$work/input"
printf '1 1 2\n1 2 2\n' > "$work/answer"
printf '1 1 2\n1 \302\260 2\n' > "$work/output"
message=$("$bin/quembly-checker-cms" "$work/input" "$work/answer" "$work/output" 2>&1 >/dev/null)
if LC_ALL=C grep -q '[^ -~]' <<< "$message"; then
  fail "cms checker: a message that is not ASCII: $message"
fi

# BAPCtools' constraint checking: the Kattis validator and checker write the bounds and the
# values they read where --constraints_file says.
printf '2 100\n-2147483648\n' > "$work/in"
"$bin/quembly-validator-kattis" --constraints_file "$work/constraints" < "$work/in"
[ $? -eq 42 ] || fail "kattis validator with --constraints_file: not valid"
[ "$(cat "$work/constraints")" = "quembly:n n 1 0 2 2 2 100
quembly:m m 0 1 100 100 3 100
quembly:k k 1 0 -2147483648 -2147483648 -2147483648 2147483647" ] ||
  fail "validator constraints: $(cat "$work/constraints")"
printf '4 4\n5\n' > "$work/input"
printf '1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 0 4\n' > "$work/answer"
mkdir -p "$work/feedback"
cp "$work/answer" "$work/output"
"$bin/quembly-checker-kattis" "$work/input" "$work/answer" "$work/feedback" \
  --constraints_file "$work/constraints" < "$work/output"
[ $? -eq 42 ] || fail "kattis checker with --constraints_file: not right"
[ "$(cat "$work/constraints")" = "quembly:piece piece 1 1 0 4 0 4" ] ||
  fail "checker constraints: $(cat "$work/constraints")"

# The programs' own statuses: the solution refuses an input with 2 and writes nothing; a
# checker given too few arguments fails with 1, not a verdict.
printf '2 2\n5\n' | "$bin/quembly-solution" > "$work/out" 2> /dev/null
status=$?
[ $status -eq 2 ] || fail "solution: status $status on a refused input"
[ -s "$work/out" ] && fail "solution: wrote an answer to a refused input"
for checker in quembly-checker-kattis quembly-checker-cms quembly-checker-tps; do
  "$bin/$checker" "$work/in" "$work/in" < /dev/null > /dev/null 2>&1
  status=$?
  [ $status -eq 1 ] || fail "$checker: status $status with two arguments"
done
# A score checker that cannot read a file fails the evaluation with 1: a 0.0 would score a
# judge's own fault as the contestant's wrong answer. Each row: the file left missing.
printf '2 3\n5000\n' > "$work/in"
printf '1 1 2\n1 2 2\n' > "$work/ans"
for missing in input answer output; do
  files=("$work/in" "$work/ans" "$work/ans")
  case $missing in
    input) files[0]=$work/none ;;
    answer) files[1]=$work/none ;;
    output) files[2]=$work/none ;;
  esac
  for checker in quembly-checker-cms quembly-checker-tps; do
    "$bin/$checker" "${files[@]}" > "$work/score" 2> /dev/null
    status=$?
    [ $status -eq 1 ] || fail "$checker: status $status with no $missing"
    [ -s "$work/score" ] && fail "$checker: scored with no $missing: $(cat "$work/score")"
  done
done
# The output visualizer draws a team's board with its fault in red, a right one with none, and
# an output that is no board not at all; it never fails the run.
printf '2 3\n5000\n' > "$work/in"
printf '1 1 2\n1 2 2\n' > "$work/ans"
for row in '1 1 2\n1 2 2\n|right' '1 1 3\n1 3 3\n|marked' '1 1\n|none'; do
  output=${row%|*} want=${row#*|}
  rm -rf "$work/feedback" && mkdir "$work/feedback"
  # shellcheck disable=SC2059 # the row's \n are line ends
  printf "$output" | "$bin/quembly-visualizer" "$work/in" "$work/ans" "$work/feedback" ||
    fail "visualizer: status $? on '$output'"
  image=$work/feedback/teamimage.svg
  case $want in
    right) if [ ! -f "$image" ] || grep -q e53935 "$image"; then fail "visualizer: a right board unmade or marked"; fi ;;
    marked) grep -q e53935 "$image" 2> /dev/null || fail "visualizer: a wrong board unmarked" ;;
    none) [ ! -e "$image" ] || fail "visualizer: drew an output that is no board" ;;
  esac
done
finish "every validator and checker agrees with the table"
