#!/usr/bin/env bash
# Branch coverage of the generator (partition/): the branch outcomes that the suggested list
# reaches against those that every board under many limits reaches (every limit from -2 to 40
# and from F - 40 to F + 2, and those where a board's classes change), counted by gcov in a
# build of its own. Fails when the suggested list misses an outcome that every board reaches.
# Usage: branch_coverage.sh BUILD-FOLDER (a build with quembly-gen, for the suggested list)
#        [COVERAGE-BUILD-FOLDER]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
plain=$1
build=${2:-$plain-coverage}
jobs=$(nproc)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage \
  -DBUILD_TESTING=OFF > /dev/null
cmake --build "$build" -j "$jobs" --target branch_driver > /dev/null
objects=$build/partition/CMakeFiles/quembly_partition.dir
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The branch outcomes that one run of the driver reached, "FILE:LINE:BRANCH" a line, and all
# of them with a count in OUT.all.
reached() {  # reached OUT DRIVER-ARGS...
  local out=$1
  shift
  find "$build" -name "*.gcda" -delete
  "$@" > /dev/null
  (cd "$objects" && gcov --branch-probabilities --json-format --stdout ./*.gcda 2> /dev/null) | python3 -c '
import json, sys
reached, every = [], []
for text in sys.stdin:
    for f in json.loads(text)["files"]:
        name = f["file"].rsplit("/", 1)[-1]
        # The generator itself: BoardClass.cpp tells the class of a run and builds nothing.
        if "/partition/" not in f["file"] or name == "BoardClass.cpp":
            continue
        for line in f["lines"]:
            for i, branch in enumerate(line["branches"]):
                if branch["throw"]:
                    continue
                outcome = "%s:%d:%d" % (name, line["line_number"], i)
                every.append(outcome)
                if branch["count"] > 0:
                    reached.append(outcome)
if reached:
    print("\n".join(sorted(set(reached))))
sys.stderr.write("\n".join(sorted(set(every))) + "\n")
' > "$out" 2> "$out.all"
}

every_board() {
  for ((share = 0; share < jobs; ++share)); do
    "$build/testset/branch_driver" --every "$share" "$jobs" > /dev/null &
  done
  wait
}
reached "$work/every" every_board
"$plain/cli/quembly-gen" --suggest > "$work/suggested.txt"
reached "$work/suggested" "$build/testset/branch_driver" < "$work/suggested.txt"

total=$(wc -l < "$work/every.all")
echo "branch_coverage: partition/ has $total branch outcomes;" \
  "every board reaches $(wc -l < "$work/every"), the suggested list" \
  "($(grep -vc '^#' "$work/suggested.txt") cases) $(wc -l < "$work/suggested")"
# What no board reaches, with its line: the defaults of switches over every value of an enum,
# the name tables' fall-throughs, a guard of a case that cannot arise.
echo "branch_coverage: outcomes that no board reaches:"
comm -23 "$work/every.all" "$work/every" | while IFS=: read -r file line branch; do
  printf '  %s:%s (branch %s): %s\n' "$file" "$line" "$branch" \
    "$(sed -n "${line}p" "$root/partition/$file" | sed 's/^ *//')"
done
missed=$(comm -23 "$work/every" "$work/suggested")
if [ -n "$missed" ]; then
  echo "branch_coverage: outcomes that every board reaches and the suggested list does not:"
  echo "$missed"
  exit 1
fi
echo "branch_coverage: the suggested list reaches every outcome that every board reaches"
