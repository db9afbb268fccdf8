#!/usr/bin/env bash
# Reads every #include of the source tree and fails when a folder reaches one that it must not.
# The arrows go one way: cli/ reaches package/, judging/, batch/, testset/ and judge/; judging/
# reaches batch/, testset/ and judge/; package/ reaches
# batch/, testset/ and judge/; batch/ reaches picture/; app/
# reaches judging/, testset/ and picture/; all of them reach run/, which reaches testfiles/, which reaches
# partition/ and platform/, which reach nothing; picture/ reaches only partition/ and platform/.
# Only tests, fuzzers and benchmarks reach testing/. Of Qt, picture/ knows Qt Gui and no
# widgets (only in BitmapImage and SavedPicture: quembly-gen links the rest), app/ knows all of
# it, and every other folder none; a test beside the code may read pictures with Qt Gui. judge/ is compiled as C++14 for the judges (TPS's line): outside its
# tests it names no header that C++14 lacks. The generator's working board, partition/PieceGrid.h,
# is partition/'s own: every other folder reads the board as a value (partition/PieceBoard.h).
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
folders=(platform partition testfiles run judge testset picture batch package judging
  app cli testing bench)
# Every include line as FILE:LINE, then the names of the widget headers, read by one awk.
{
  find "$widgets_dir" -mindepth 1 -maxdepth 1 -printf 'widget:%f\n'
  grep -rHE '^[[:space:]]*#[[:space:]]*include' --include='*.cpp' --include='*.h' "${folders[@]}"
} | awk '
BEGIN {
  allowed["platform"] = " platform "
  allowed["partition"] = " partition "
  allowed["testfiles"] = " testfiles partition platform "
  allowed["run"] = " run testfiles partition platform "
  allowed["picture"] = " picture partition platform "
  allowed["judge"] = " judge run testfiles partition platform "
  allowed["testset"] = " testset run testfiles partition platform "
  allowed["batch"] = " batch picture run testfiles partition platform "
  allowed["package"] = " package batch testset judge picture run testfiles partition platform "
  allowed["judging"] = " judging batch testset judge picture run testfiles partition platform "
  allowed["app"] = " app judging testset picture run testfiles partition platform "
  allowed["cli"] = " cli package judging batch testset judge picture run testfiles partition platform "
  everything = " cli app package judging batch testset judge picture run testfiles partition platform "
  allowed["testing"] = " testing" everything
  allowed["bench"] = " bench testing" everything
  # How much of Qt a folder knows: none, gui (no widgets) or all.
  qt["platform"] = "none"; qt["partition"] = "none"; qt["testfiles"] = "none"
  qt["run"] = "none"; qt["judge"] = "none"; qt["testset"] = "none"
  qt["batch"] = "none"; qt["package"] = "none"; qt["judging"] = "none"; qt["cli"] = "none"; qt["picture"] = "gui"
  qt["app"] = "all"; qt["testing"] = "all"; qt["bench"] = "all"
  # The standard headers that C++14 lacks, which judge/ must not name.
  split("any charconv execution filesystem memory_resource optional string_view variant " \
        "barrier bit compare concepts coroutine format latch numbers ranges semaphore " \
        "source_location span stop_token syncstream version", newer)
  for (i in newer) newerThan14[newer[i]] = 1
}
/^widget:/ { widget[substr($0, 8)] = 1; next }
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  line = substr($0, colon + 1)
  folder = file
  sub(/\/.*/, "", folder)
  base = file
  sub(/.*\//, "", base)
  isTest = base ~ /_(test|fuzz)\.cpp$/ || folder == "testing" || folder == "bench"
  why = ""
  if (match(line, /"[^"]*"/)) {
    target = substr(line, RSTART + 1, RLENGTH - 2)
    to = target
    sub(/\/.*/, "", to)
    if (to == "testing") {
      if (!isTest) why = "only tests reach testing/"
    } else if (target == "partition/PieceGrid.h" && folder != "partition" && !isTest) {
      why = "only partition/ names the working board"
    } else if (index(allowed[folder], " " to " ") == 0) {
      reach = allowed[folder]
      gsub(/^ | $/, "", reach)
      why = folder "/ may reach only " reach
    }
    shown = target
  } else if (folder == "judge" && !isTest && match(line, /<[a-z_]+>/) && \
             substr(line, RSTART + 1, RLENGTH - 2) in newerThan14) {
    shown = substr(line, RSTART + 1, RLENGTH - 2)
    why = "judge/ is C++14: <" shown "> is newer"
  } else if (match(line, /<Q[A-Za-z\/]*>/)) {
    shown = substr(line, RSTART + 1, RLENGTH - 2)
    name = shown
    sub(/^Qt[A-Za-z]*\//, "", name)
    level = qt[folder]
    if (isTest && level == "none") level = "gui"
    # Of picture/, only the bitmap as Qt shows it and the JPEG writer know Qt: quembly-gen
    # links the rest.
    plain = folder == "picture" && !isTest && base !~ /^(BitmapImage|SavedPicture)\./
    if (plain) why = "picture/" base " is of the Qt-free part"
    else if (level == "none") why = folder "/ knows no Qt"
    else if (level == "gui" && (name in widget || shown ~ /^QtWidgets\//)) why = folder "/ knows no widgets"
  } else {
    next
  }
  if (why != "") { print "include_rules: " file " includes " shown ": " why; failures++ }
}
END {
  if (failures > 0) {
    print "include_rules: " failures " include(s) against the rules"
    exit 1
  }
  print "include_rules: every include keeps to the rules"
}'
