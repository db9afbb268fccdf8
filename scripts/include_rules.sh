#!/usr/bin/env bash
# Reads every #include of the source tree and fails when a folder reaches one that it must not:
# the arrows go one way, from app/ and cli/ to testfiles/, partition/ and platform/; partition/
# and platform/ reach nothing; only tests, fuzzers and benchmarks reach testing/; partition/,
# platform/ and testfiles/ know no Qt, and cli/ no widgets, not even through an app/ header.
# Usage: include_rules.sh SOURCE-ROOT QT-WIDGETS-INCLUDE-DIRS (a ;-list, as CMake gives it)
set -euo pipefail
root=$1
widgets_dir=
IFS=';' read -ra qt_dirs <<< "${2:-}"
for d in "${qt_dirs[@]}"; do
  [ -f "$d/QWidget" ] && widgets_dir=$d
  [ -f "$d/QtWidgets/QWidget" ] && widgets_dir=$d/QtWidgets
done
[ -n "$widgets_dir" ] || { echo "include_rules: no QtWidgets headers among '${2:-}'" >&2; exit 2; }

cd "$root"
folders=(platform partition testfiles app cli testing bench)
# Every include line as FILE:LINE, then the names of the widget headers, read by one awk.
{
  ls "$widgets_dir" | sed 's/^/widget:/'
  grep -rHE '^[[:space:]]*#[[:space:]]*include' --include='*.cpp' --include='*.h' "${folders[@]}"
} | awk '
BEGIN {
  allowed["platform"] = " platform "
  allowed["partition"] = " partition "
  allowed["testfiles"] = " testfiles partition platform "
  allowed["app"] = " app testfiles partition platform "
  allowed["cli"] = " cli app testfiles partition platform "
  allowed["testing"] = " testing cli app testfiles partition platform "
  allowed["bench"] = " bench cli app testfiles partition platform testing "
  noQt = " platform partition testfiles "
}
/^widget:/ { widget[substr($0, 8)] = 1; next }
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  line = substr($0, colon + 1)
  n = ++count
  fileOf[n] = file
  if (match(line, /"[^"]*"/)) {
    quoted[n] = substr(line, RSTART + 1, RLENGTH - 2)
  } else if (match(line, /<Q[A-Za-z\/]*>/)) {
    qt[n] = substr(line, RSTART + 1, RLENGTH - 2)
    name = qt[n]
    sub(/^QtWidgets\//, "", name)
    if (name in widget) reachesWidgets[file] = "<" qt[n] ">"
  }
}
END {
  # An app/ header that includes a header reaching the widgets reaches them too.
  do {
    changed = 0
    for (i = 1; i <= count; i++) {
      f = fileOf[i]
      if (f ~ /^app\/.*\.h$/ && !(f in reachesWidgets) && (i in quoted) && (quoted[i] in reachesWidgets)) {
        reachesWidgets[f] = quoted[i]
        changed = 1
      }
    }
  } while (changed)

  failures = 0
  for (i = 1; i <= count; i++) {
    f = fileOf[i]
    folder = f
    sub(/\/.*/, "", folder)
    base = f
    sub(/.*\//, "", base)
    isTest = base ~ /_(test|fuzz)\.cpp$/ || folder == "testing" || folder == "bench"
    if (i in quoted) {
      target = quoted[i]
      to = target
      sub(/\/.*/, "", to)
      if (to == "testing") {
        if (!isTest) why = "only tests reach testing/"; else why = ""
      } else if (index(allowed[folder], " " to " ") == 0) {
        reach = allowed[folder]
        gsub(/^ | $/, "", reach)
        why = folder "/ may reach only " reach
      } else if (folder == "cli" && (target in reachesWidgets)) {
        why = "it reaches the widgets (" reachesWidgets[target] ")"
      } else {
        why = ""
      }
      if (why != "") { print "include_rules: " f " includes " target ": " why; failures++ }
    } else if (i in qt) {
      name = qt[i]
      sub(/^QtWidgets\//, "", name)
      if (index(noQt, " " folder " ") > 0) {
        print "include_rules: " f " includes <" qt[i] ">: " folder "/ knows no Qt"; failures++
      } else if (folder == "cli" && (name in widget)) {
        print "include_rules: " f " includes <" qt[i] ">: cli/ knows no widgets"; failures++
      }
    }
  }
  if (failures > 0) {
    print "include_rules: " failures " include(s) against the rules"
    exit 1
  }
  print "include_rules: every include keeps to the rules"
}'
