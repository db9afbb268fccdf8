#!/usr/bin/env bash
# Under the limits a shell sets (ulimit -v, ulimit -s), quembly-gen either makes its cases or
# says in one line why not, with status 1: never an abort or a crash, never a file half-written,
# and the old files of a case it could not make left as they were.
# Usage: limits_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=limits_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
# AddressSanitizer reserves terabytes of address space and more stack: no memory limit holds it.
if ldd "$gen" 2> /dev/null | grep -q libasan; then
  echo "limits_test: built with AddressSanitizer, which no memory limit holds; not run"
  exit 0
fi

# The cases made with no limit, to hold every limited run's files to.
list=$'100 100 5000\n9 9 5\n7 9 16\n5 9 10\n100 100 1\n'
mkdir "$work/whole" "$work/whole/batch"
"$gen" 100 100 5000 --dir "$work/whole" --picture "$work/whole/p.png" --numbers --cell 100 \
  > /dev/null || die "no case made without a limit"
"$gen" --batch - --dir "$work/whole/batch" > /dev/null <<< "$list" || die "no batch without a limit"

# Runs quembly-gen under ulimit -v $limit and the arguments given, its standard input the list;
# then the status must be 0, or 1 with one line of quembly-gen's.
limited() {
  (ulimit -v "$limit" && exec "$gen" "$@" <<< "$list") > /dev/null 2> "$work/err"
  status=$?
  if [ $status -ne 0 ]; then
    [ $status -eq 1 ] || fail "ulimit -v $limit: $*: status $status, $(head -c 300 "$work/err")"
    if [ "$(wc -l < "$work/err")" -ne 1 ] || ! grep -q '^quembly-gen: ' "$work/err"; then
      fail "ulimit -v $limit: $*: said $(head -c 300 "$work/err")"
    fi
    ! grep -q 'I/O error 80' "$work/err" || fail "ulimit -v $limit: the loader's reason is lost"
  fi
}

said=""
for megabytes in 8 12 16 24 32 48 64 96 128 192 256 384; do
  limit=$((megabytes * 1024))
  rm -rf "$work/one" "$work/batch" && mkdir "$work/one" "$work/batch"
  printf 'old\n' > "$work/one/qb.out" && printf 'old\n' > "$work/one/qb.in"
  limited 100 100 5000 --dir "$work/one" --picture "$work/one/p.png" --numbers --cell 100
  if [ $status -eq 0 ]; then
    for file in qb.out qb.in p.png; do
      cmp -s "$work/one/$file" "$work/whole/$file" || fail "ulimit -v $limit: $file is not whole"
    done
  else
    said+="$(cat "$work/err")"$'\n'
    [ "$(cat "$work/one/qb.out" "$work/one/qb.in")" = $'old\nold' ] ||
      fail "ulimit -v $limit: the old case changed where the new one was not made"
    [ ! -e "$work/one/p.png" ] || fail "ulimit -v $limit: a picture was left"
  fi
  for file in "$work/one"/.[!.]*; do
    [ ! -e "$file" ] || fail "ulimit -v $limit: a temporary was left: $file"
  done
  limited --batch - --dir "$work/batch"
  [ $status -eq 0 ] || said+="$(cat "$work/err")"$'\n'
  for file in "$work/batch"/* "$work/batch"/.[!.]*; do
    [ -e "$file" ] || continue
    cmp -s "$file" "$work/whole/batch/$(basename "$file")" ||
      fail "ulimit -v $limit: the batch's $(basename "$file") is not a whole case"
  done
done
# A list whose cases alone are more than the memory allows is refused before anything is written.
mkdir "$work/many"
(ulimit -v $((48 * 1024)) && yes '2 3 5' | head -n 4000000 |
  exec "$gen" --batch - --dir "$work/many") > /dev/null 2> "$work/err"
status=$?
if [ $status -ne 1 ] || [ "$(cat "$work/err")" != "quembly-gen: out of memory" ]; then
  fail "4,000,000 cases in 48 MB: status $status, $(head -c 300 "$work/err")"
fi
[ -z "$(ls -A "$work/many")" ] || fail "a case was written before the memory ran out"
# The limits reach every way of running short, each said as it is.
grep -qi ': out of memory$' <<< "$said" || fail "no run ran out of memory: $said"
grep -q '^quembly-gen: Resource temporarily unavailable$' <<< "$said" ||
  fail "no worker thread failed to start: $said"

# A stack limit too small for the generator is said at the start; a soft one is raised.
mkdir "$work/stack"
# shellcheck disable=SC2016  # the inner shell expands its own arguments
expect 1 "quembly-gen: a stack of 1024 KB is needed, and the stack limit (ulimit -s) is 160 KB" \
  bash -c 'ulimit -s 160 && exec "$0" 100 100 5000 --dir "$1"' "$gen" "$work/stack"
[ -z "$(ls -A "$work/stack")" ] || fail "a file was written under a stack too small"
# shellcheck disable=SC2016
bash -c 'ulimit -S -s 160 && exec "$0" --batch - --dir "$1"' "$gen" "$work/stack" \
  <<< "$list" > /dev/null || fail "a soft stack limit of 160 KB stopped a batch"
diff -r "$work/stack" "$work/whole/batch" > /dev/null || fail "the batch under a soft stack limit differs"
# shellcheck disable=SC2016
bash -c 'ulimit -S -s 160 && exec "$0" 100 100 5000 --dir "$1"' "$gen" "$work/stack" > /dev/null ||
  fail "a soft stack limit of 160 KB stopped a single case"
cmp -s "$work/stack/qb.out" "$work/whole/qb.out" || fail "the case under a soft stack limit differs"
finish "every limit: the cases whole, or one line and status 1"
