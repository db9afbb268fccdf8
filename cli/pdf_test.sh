#!/usr/bin/env bash
# Every PDF that quembly-gen makes is whole by qpdf's own check (its cross-reference table and
# object count included, which readers would otherwise repair in silence): a board's picture
# with each mark, a batch's, and each package's statement; SOURCE_DATE_EPOCH=0 is 1970 itself.
# Their letters are text that a reader finds, and a statement shows its samples' pictures.
# Usage: pdf_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=pdf_test
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
command -v qpdf > /dev/null || die "qpdf is not installed (scripts/install-deps.sh installs it)"

# Each row: a name and quembly-gen's arguments; every PDF made under its folder is checked.
rows=(
  "plain|7 9 16 --picture PDF"
  "marks|7 9 16 --picture PDF --numbers --colours"
  "one pixel a cell|100 100 5000 --picture PDF --cell 1"
  "empty cells|100 100 3 --picture PDF --numbers"
  "batch|--batch LIST --pictures pdf --numbers"
)
for format in kattis polygon cms tps; do rows+=("package $format|--package $format"); done
printf '2 3 5000\n9 5 11\n' > "$work/list"
for row in "${rows[@]}"; do
  IFS='|' read -r name args <<< "$row"
  into="$work/${name// /-}"
  mkdir -p "$into"
  args=${args//PDF/$into/board.pdf}
  args=${args//LIST/$work/list}
  # shellcheck disable=SC2086  # the row's arguments, split as written
  SOURCE_DATE_EPOCH=0 "$gen" $args --dir "$into" > /dev/null 2> "$work/err" ||
    { fail "$name: $(cat "$work/err")"; continue; }
  pdfs=$(find "$into" -type f -name '*.pdf')
  [ -n "$pdfs" ] || { fail "$name: no PDF made"; continue; }
  for pdf in $pdfs; do
    # qpdf exits 2 on errors and 3 on warnings; only a clean check passes.
    qpdf --check "$pdf" > "$work/check" 2>&1 || fail "$name: ${pdf#"$work"/}: $(cat "$work/check")"
    grep -aq '/CreationDate (D:19700101000000Z)' "$pdf" ||
      fail "$name: ${pdf#"$work"/}: not made at SOURCE_DATE_EPOCH=0"
  done
done
# The letters are text a reader finds: a board's numbers, a statement's words and samples; and
# each sample's picture is an image of its own.
command -v pdftotext > /dev/null || die "pdftotext is not installed (scripts/install-deps.sh installs it)"
words=$(pdftotext "$work/marks/board.pdf" - | tr -s ' \n' ' ')
for number in 1 9 16; do
  [[ " $words " == *" $number "* ]] || fail "marks: the number $number is no text: '$words'"
done
statement=$(pdftotext "$work/package-tps/statements/en_US.pdf" -)
for part in Quembly Input Output "Sample 1" "Sample 2" "16 16 16"; do
  grep -qF "$part" <<< "$statement" || fail "tps: the statement holds no '$part'"
done
images=$(pdfimages -list "$work/package-tps/statements/en_US.pdf" | tail -n +3 | wc -l)
[ "$images" -eq 2 ] || fail "tps: the statement holds $images pictures, not its two samples'"
finish "every PDF passes qpdf --check and carries SOURCE_DATE_EPOCH, its text found"
