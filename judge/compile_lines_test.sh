#!/usr/bin/env bash
# Each one-file source compiled with the compile line of each judge system that compiles it,
# with no warning: the judges' own lines, as their tools and documents give them.
# Usage: compile_lines_test.sh BUILD-JUDGE-FOLDER [TESTLIB-FOLDER]
set -uo pipefail
sources=$1
testlib=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=compile_lines_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"

# One source under one judge's line, in a folder of its own: what went wrong, on standard output.
compile_one() {  # compile_one JUDGE LINE FILE FOLDER
  local judge=$1 line=$2 file=$3 folder=$4
  mkdir -p "$folder"
  if [[ $file == *testlib* ]]; then
    [ -f "$testlib/testlib.h" ] || { echo "skip: no testlib.h, $file not compiled for $judge"; return; }
    cp "$testlib/testlib.h" "$folder/testlib.h"
  fi
  cp "$sources/$file.cpp" "$folder/$file.cpp"
  # shellcheck disable=SC2086 # the line is words
  if ! (cd "$folder" && $line "$file.cpp" -o "$file") > "$folder/said" 2>&1; then
    echo "$judge: $file does not compile: $(head -3 "$folder/said")"
  elif grep -v "testlib.h" "$folder/said" | grep -q "warning"; then
    echo "$judge: $file: $(grep -m1 warning "$folder/said")"
  fi
}

# The judge, its compile line (the source and the program follow it), and the sources it builds;
# every compile at once, each into its own folder.
count=0
while IFS='|' read -r judge line files; do
  for file in $files; do
    count=$((count + 1))
    compile_one "$judge" "$line" "$file" "$work/$count" > "$work/$count.result" &
  done
done <<'TABLE'
DOMjudge|g++ -Wall -O2 -std=gnu++20|quembly-solution quembly-validator-kattis quembly-checker-kattis
Kattis problemtools|g++ -g -O2 -std=gnu++23 -static|quembly-solution quembly-validator-kattis quembly-checker-kattis
BAPCtools|g++ -g -O2 -std=gnu++20 -Wall -Wfatal-errors|quembly-solution quembly-validator-kattis quembly-checker-kattis quembly-generator
CMS, a contestant's C++17|g++ -DEVAL -std=gnu++17 -O2 -pipe -static -s|quembly-solution quembly-generator
CMS, quembly-gen's build of check/checker|g++ -x c++ -std=gnu++17 -O2 -static|quembly-checker-cms
CMS, the tps loader's checker|g++ -x c++ -std=gnu++20 -O2 -static|quembly-checker-tps
TPS, its solutions|g++ -DEVAL --std=gnu++14 -Wall -Wextra -Wshadow -O2|quembly-solution
TPS, its Makefiles|g++ -std=gnu++1y -Wall -Wextra -O2 -static|quembly-validator-tps quembly-checker-tps quembly-generator
TPS, its export's checker for DOMjudge|g++ -g -O1 -std=gnu++1y -Wall -fstack-protector -D_FORTIFY_SOURCE=2 -fPIE -Wformat -Wformat-security -pedantic -Wl,-z,relro -Wl,-z,now|quembly-checker-tps
Polygon|g++ -std=c++17 -O2 -I .|quembly-solution quembly-validator-testlib quembly-checker-testlib quembly-generator
TABLE
wait
for result in "$work"/*.result; do
  while read -r said; do
    case $said in
      skip:*) echo "compile_lines_test: ${said#skip: }" ;;
      *) fail "$said" ;;
    esac
  done < "$result"
done

finish "every one-file source compiles with every judge's line, with no warning"
