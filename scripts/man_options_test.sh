#!/usr/bin/env bash
# Every option that PROGRAM --help lists is an item of its man page, and every option item of
# the man page is in --help; the page's footer names the version that PROGRAM --version says, and
# the count of classes it quotes and the forms of its messages are the program's.
# Usage: man_options_test.sh PROGRAM MAN-PAGE
set -euo pipefail
program=$1 page=$2
help_options=$("$program" --help | grep -oE '(^|[[ ])--[a-z][a-z-]*' | grep -oE -- '--[a-z-]+' |
  sort -u)
# An item of the OPTIONS section is the line after .TP that names its options:
# ".BI \-\-dir " DIR"", ".BR \-h ", " \-\-help".
man_options=$(awk '/^\.SH/ { options = /^\.SH OPTIONS/ }
  options && item && /^\.B/ { gsub(/\\/, ""); print }
  { item = /^\.TP/ }' "$page" | grep -oE -- '--[a-z][a-z-]*' | sort -u || true)
[ -n "$help_options" ] || { echo "man_options_test: no option in $program --help" >&2; exit 1; }
missing=$(comm -23 <(echo "$help_options") <(echo "$man_options"))
extra=$(comm -13 <(echo "$help_options") <(echo "$man_options"))
[ -z "$missing" ] || { echo "man_options_test: not in $page:" "${missing//$'\n'/ }" >&2; exit 1; }
[ -z "$extra" ] || { echo "man_options_test: in $page but not in --help:" "${extra//$'\n'/ }" >&2; exit 1; }
# The count of classes that the page quotes ("87 of 193 classes met") is the program's own.
if "$program" --help | grep -q -- '--coverage'; then
  # --coverage exits 4 where classes are missing, as they are for one case.
  total=$({ printf '7 9 16\n' | "$program" --coverage - || true; } | awk 'NR == 1 { print $3 }')
  quoted=$(grep -oE '[0-9]+ of [0-9]+ classes met' "$page" | awk '{ print $3 }' | sort -u)
  [ "$quoted" = "$total" ] ||
    { echo "man_options_test: $page quotes ${quoted//$'\n'/ } classes, the program has $total" >&2; exit 1; }
fi
# The message forms the page shows are the program's own, blank for blank.
if "$program" --help | grep -q -- '--validate'; then
  said=$(printf '2  3\n5\n' | "$program" --validate 2>&1 || true)
  rendered=$(mandoc -Tascii "$page" | col -bx | tr -s ' \n' ' ')
  for form in "quembly-gen: standard input:LINE:COLUMN: what" \
      "quembly-gen: LIST:LINE: reason"; do
    [[ $rendered == *"$form"* ]] || { echo "man_options_test: $page lacks the form '$form'" >&2; exit 1; }
  done
  [[ $said == "quembly-gen: standard input:1:3: "* ]] ||
    { echo "man_options_test: --validate says '$said', not the page's form" >&2; exit 1; }
  said=$(printf '7 9\n' | "$program" --batch - 2>&1 || true)
  [[ $said == "quembly-gen: standard input:1: "* ]] ||
    { echo "man_options_test: --batch says '$said', not the page's form" >&2; exit 1; }
fi
version=$("$program" --version | head -n 1 | awk '{ print $NF }')
footer=$(grep -m 1 '^\.TH' "$page")
[[ $footer == *"\"Quembly $version\""* ]] ||
  { echo "man_options_test: $page's footer is not Quembly $version: $footer" >&2; exit 1; }
echo "man_options_test: $(echo "$help_options" | wc -l) options in --help and $page alike, version $version"
