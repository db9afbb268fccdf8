#!/usr/bin/env bash
# Planted wrong solutions: the reference solution with one slip of its generator each, a line
# changed as a contestant might get it wrong. For each, the case of the suggested list that
# catches it: the case is in the suggested list, and the slipped solution's answer to it is
# refused by the judge's checker, the reference solution's accepted.
# Usage: slips_test.sh BUILD-FOLDER [--find]
#   --find  prints, for each slip, the first case of the suggested list that catches it and the
#           first of every board under many limits (or "none"), to fill the table in
set -uo pipefail
build=$(cd "$1" && pwd)
find=${2:-}
gen=$build/cli/quembly-gen
checker=$build/judge/quembly-checker-kattis
source_file=$build/judge/quembly-solution.cpp
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=slips_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"

# The table of slips (package/templates/slips.txt, whose rows marked * every package holds as
# its wrong submissions): each row changes some answer that the checker refuses; --find searches
# every board for one. Slips whose every answer the checker accepts (another valid board of as
# many pieces) or that only crash are not kept there.
slips=$(grep -v '^#' "$(dirname "$0")/../package/templates/slips.txt" | sed 's/^\* //')

if [ ! -x "$checker" ] || [ ! -f "$source_file" ] || [ ! -x "$gen" ]; then
  echo "slips_test: no one-file solution, checker or quembly-gen in $build" >&2
  exit 2
fi
"$gen" --suggest | grep -v '^#' | cut -d'#' -f1 | sed 's/ *$//' > "$work/suggested"

# The slipped source in OUT: AS_IS replaced by SLIPPED, where it stands exactly once.
plant() {  # plant AS_IS SLIPPED OUT
  python3 - "$1" "$2" "$source_file" "$3" <<'PY'
import sys
as_is, slipped, source, out = sys.argv[1:5]
as_is, slipped = as_is.replace("\\n", "\n"), slipped.replace("\\n", "\n")
text = open(source).read()
if text.count(as_is) != 1:
    sys.exit("stands %d times in the one-file solution: %s" % (text.count(as_is), as_is))
open(out, "w").write(text.replace(as_is, slipped))
PY
}

# Whether the checker refuses the slipped solution's answer to the case "n m k": its output
# judged against the reference solution's, as a judge runs them. A run that fails is no answer
# for the checker to refuse, and is said as a failure.
caught() {  # caught PROGRAM N M K FOLDER
  local program=$1 folder=$5
  mkdir -p "$folder"
  printf '%s %s\n%s\n' "$2" "$3" "$4" > "$folder/in"
  "$gen" --solve < "$folder/in" > "$folder/ans"
  if ! timeout 10 "$program" < "$folder/in" > "$folder/out" 2> /dev/null; then
    echo "slips_test: $program fails on $2 $3 $4" >&2
    return 1
  fi
  "$checker" "$folder/in" "$folder/ans" "$folder" < "$folder/out" > /dev/null 2>&1
  [ $? -eq 43 ]
}

# For --find: the first case, of every board under many limits (-2 to 60, F - 60 to F + 2,
# F / 2 and both 32-bit ends), whose slipped answer the checker refuses, or "none". The
# reference solution, the slipped one and the checker are compiled into one program, each in a
# namespace of its own, so that a case costs no process.
search() {  # search SLIP-NUMBER
  local folder=$work/$1
  cat > "$folder/search.cpp" <<CPP
#define quembly reference
#define main reference_main
#include "$source_file"
#undef main
#undef quembly
#define quembly slipped
#define main slipped_main
#include "$folder/slipped.cpp"
#undef main
#undef quembly
#define main checker_main
#include "$build/judge/quembly-checker-kattis.cpp"
#undef main
#include <atomic>
#include <thread>

int main() {
  std::vector<std::string> found(99 * 98);
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::thread::hardware_concurrency(); ++t) {
    threads.emplace_back([&] {
      for (int b = next++; b < 99 * 98; b = next++) {
        const int n = 2 + b / 98, m = 3 + b % 98;
        const std::string full = reference::SolveCase({m, n, 2147483647}, reference::LineEnd::Lf);
        const int F = quembly::PiecesOfAnswer(full);
        std::vector<long long> limits = {-2147483648LL, 2147483647LL, F / 2, F / 2 + 1};
        for (long long k = -2; k <= 60; ++k) limits.push_back(k);
        for (long long k = F - 60; k <= F + 2; ++k) limits.push_back(k);
        for (const long long k : limits) {
          const int limit = static_cast<int>(k);
          const std::string answer = reference::SolveCase({m, n, limit}, reference::LineEnd::Lf);
          const std::string team = slipped::SolveCase({m, n, limit}, slipped::LineEnd::Lf);
          if (team == answer) continue;
          const std::string why = quembly::CheckAnswer(n, m, quembly::PiecesOfAnswer(answer), team);
          if (!why.empty()) {
            found[b] = std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(limit) + " (" + why + ")";
            break;
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& first : found) {
    if (!first.empty()) {
      std::printf("%s\\n", first.c_str());
      return 0;
    }
  }
  std::printf("none\\n");
}
CPP
  g++ -std=c++17 -O2 -w "$folder/search.cpp" -o "$folder/search" -lpthread 2> "$folder/search-said" ||
    { echo "no search: $(head -2 "$folder/search-said")"; return; }
  "$folder/search"
}

# Every slip planted and compiled at once, each in a folder of its own.
count=0
while IFS= read -r row; do
  count=$((count + 1))
  mkdir -p "$work/$count"
  what=${row%% @@ *} rest=${row#* @@ }
  as_is=${rest%% @@ *} rest=${rest#* @@ }
  slipped=${rest%% @@ *} case=${rest#* @@ }
  printf '%s\n' "$what" > "$work/$count/what"
  printf '%s\n' "$case" > "$work/$count/case"
  (plant "$as_is" "$slipped" "$work/$count/slipped.cpp" 2> "$work/$count/said" &&
    g++ -std=c++17 -O1 "$work/$count/slipped.cpp" -o "$work/$count/slipped" \
      2>> "$work/$count/said") &
done <<< "$slips"
wait

for ((i = 1; i <= count; ++i)); do
  what=$(cat "$work/$i/what")
  if [ ! -x "$work/$i/slipped" ]; then
    fail "$what: not planted: $(head -3 "$work/$i/said")"
    continue
  fi
  if [ -n "$find" ]; then
    found=none
    while read -r n m k; do
      if caught "$work/$i/slipped" "$n" "$m" "$k" "$work/$i/find"; then
        found="$n $m $k"
        break
      fi
    done < "$work/suggested"
    echo "$what: in the suggested list $found; among every board $(search "$i")"
    continue
  fi
  read -r n m k < "$work/$i/case"
  grep -qx "$n $m $k" "$work/suggested" || fail "$what: $n $m $k is not a suggested case"
  caught "$work/$i/slipped" "$n" "$m" "$k" "$work/$i/case-run" ||
    fail "$what: the checker accepts its answer to $n $m $k"
  # The reference solution itself is never caught: the slip is what the checker refuses.
  caught "$build/judge/quembly-solution" "$n" "$m" "$k" "$work/$i/reference" &&
    fail "$what: the checker refuses the reference solution's answer to $n $m $k"
done
[ -n "$find" ] && exit 0

finish "every planted slip ($count) is caught by its case of the suggested list"
