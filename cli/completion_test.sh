#!/usr/bin/env bash
# quembly-gen's shell completion as each shell loads it: bash's completion function driven with
# the words typed (options, named values, folders after --dir, files where a file goes, the
# --name=value form), fish's completion asked for a command line, zsh's script read.
# Usage: completion_test.sh PATH-TO-QUEMBLY-GEN
set -uo pipefail
gen=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
test_name=completion
# shellcheck source=scripts/test_lib.sh
source "$(dirname "$0")/../scripts/test_lib.sh"
cd "$work" || die "cannot enter $work"
for shell in bash zsh fish; do
  "$gen" --completion "$shell" > "$shell.completion" || die "--completion $shell failed"
done
mkdir out 'my tests'
touch cases.txt sol.cpp

# shellcheck source=/dev/null
source bash.completion
[[ $(complete -p quembly-gen) == *"-F _quembly_gen"* ]] || fail "bash: quembly-gen is not completed"

# completes EXPECTED WORD...: bash completes the last WORD of "quembly-gen WORD..." as the
# lines of EXPECTED, sorted.
completes() {
  local expected=$1
  shift
  COMP_WORDS=(quembly-gen "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _quembly_gen
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | sed '/^$/d')
  [ "$got" = "$expected" ] || fail "bash: quembly-gen $*: '$got', expected '$expected'"
}
completes "--dir" --di
completes "--colours" --col
completes $'--package\n--per-class\n--picture\n--picture-size\n--pictures' --p
completes "kattis" --layout k
completes "kattis" --layout = k
completes $'cc by\ncc by-sa\ncc0' --license cc
completes $'bash\nfish\nzsh' --completion ''
completes $'my tests\nout' --dir ''
completes $'my tests\nout' --dir = ''
completes "cases.txt" --batch c
completes "sol.cpp" --judge s
completes "sol.cpp" --check cases.txt s
completes "" --title ''
completes "" 7 9 ''

# fish: the completions of a command line, each name before its description.
fish_completes() {
  local expected=$1 line=$2 got
  got=$(fish --no-config -c "source fish.completion; complete -C '$line'" | cut -f1 |
    LC_ALL=C sort)
  [ "$got" = "$expected" ] || fail "fish: $line: '$got', expected '$expected'"
}
fish_completes "--dir" "quembly-gen --di"
fish_completes "kattis" "quembly-gen --layout k"
fish_completes $'my tests/\nout/' "quembly-gen --dir "
fish_completes $'cc by\ncc by-sa\ncc0' "quembly-gen --license cc"
fish_completes "--package=polygon" "quembly-gen --package=po"
fish -n fish.completion || fail "fish cannot read its completion"

zsh -n zsh.completion || fail "zsh cannot read its completion"
head -1 zsh.completion | grep -qx '#compdef quembly-gen' || fail "zsh: no #compdef line"
finish "bash, zsh and fish complete quembly-gen"
