#!/usr/bin/env bash
# For each planted slip of package/templates/slips.txt, what --stress finds against what a
# brute force over every board in the same order finds under every limit (from -2 to F + 2 and
# the 32-bit ends): the stress search's case must be on a board no larger than the first board
# on which the brute force finds any failing case.
# Usage: stress_slips.sh BUILD-FOLDER [COUNT]   (COUNT slips from the table's top, default all)
set -uo pipefail
build=$(cd "$1" && pwd)
count=${2:-1000}
gen=$build/cli/quembly-gen
source_file=$build/judge/quembly-solution.cpp
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
grep -v '^#' "$root/package/templates/slips.txt" | sed 's/^\* //' | head -n "$count" > "$work/table"
fail=0
while IFS= read -r row; do
  what=${row%% @@ *}
  rest=${row#* @@ }
  as_is=${rest%% @@ *}
  rest=${rest#* @@ }
  slipped=${rest%% @@ *}
  python3 - "$as_is" "$slipped" "$source_file" "$work/slip.cpp" <<'PY'
import sys
as_is, slipped, source, out = sys.argv[1:5]
as_is, slipped = as_is.replace("\\n", "\n"), slipped.replace("\\n", "\n")
open(out, "w").write(open(source).read().replace(as_is, slipped))
PY
  g++ -O2 -std=gnu++17 -o "$work/slip" "$work/slip.cpp" || { echo "$what: does not compile"; fail=1; continue; }
  found=$("$gen" --stress "$work/slip" --stop-after 300 | head -n 1)
  read -r sn sm sk _ <<< "$found"
  # Every board in the stress order up to the found one's size, under every limit.
  python3 - "$sn" "$sm" > "$work/brute.txt" <<'PY'
import sys
n0, m0 = int(sys.argv[1]), int(sys.argv[2])
boards = sorted(((n * m, n, m) for n in range(2, 101) for m in range(3, 101)))
for size, n, m in boards:
    if size > n0 * m0:
        break
    full = n * m // 3
    for k in sorted({-2147483648, 2147483647, *range(-2, full + 3)}):
        print(n, m, k)
PY
  first=$("$gen" --judge "$work/slip" --batch "$work/brute.txt" | grep -m 1 -E '^[0-9]+  [0-9]+ [0-9]+ -?[0-9]+  (WA|RTE|TLE)' |
    awk '{ print $2, $3, $4 }')
  read -r bn bm bk <<< "$first"
  if [ -z "$bn" ]; then
    verdict="the brute force finds nothing as small"
  elif [ $((sn * sm)) -le $((bn * bm)) ]; then
    verdict="no larger than the brute force's $bn $bm $bk"
  else
    verdict="LARGER than the brute force's $bn $bm $bk"
    fail=1
  fi
  echo "$what: --stress $sn $sm $sk; $verdict"
done < "$work/table"
exit $fail
