#!/usr/bin/env bash
# The include rules hold on the tree, and a copy of the tree with one bad include planted in
# each way the rules forbid is refused, each for its own reason.
# Usage: include_rules_test.sh SOURCE-ROOT QT-WIDGETS-INCLUDE-DIRS
set -euo pipefail
root=$(realpath "$1") qt=$2
rules="$root/scripts/include_rules.sh"
bash "$rules" "$root" "$qt"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
planted=(
  'partition/Finishing.cpp|#include "cli/QuemblyGen.h"|partition/ may reach only partition'
  'platform/Bitmap.h|#include <QString>|platform/ knows no Qt'
  'testfiles/WriteTestFiles.cpp|#include "run/Regenerate.h"|testfiles/ may reach only'
  'app/Unit1.cpp|#include "testing/ScratchDir.h"|only tests reach testing/'
  'cli/main.cpp|#include "app/Unit1.h"|cli/ may reach only'
  'cli/QuemblyGen.cpp|#include <QWidget>|cli/ knows no Qt'
  'batch/BuildCase.cpp|#include <QGuiApplication>|batch/ knows no Qt'
  'picture/PieceNumbers.cpp|#include <QFont>|is of the Qt-free part'
  'run/Regenerate.cpp|#include <QString>|run/ knows no Qt'
  'run/BoardInput.h|#include "picture/BoardPicture.h"|run/ may reach only'
  'picture/SavedPicture.cpp|#include <QWidget>|picture/ knows no widgets'
  'picture/BoardPicture.h|#include "testfiles/TestFileFormat.h"|picture/ may reach only'
  'judge/Solve_test.cpp|#include <QtWidgets/QLabel>|judge/ knows no widgets'
  'judge/AnswerCheck.cpp|#include "batch/BatchList.h"|judge/ may reach only'
  'judge/Solve.h|#include <QString>|judge/ knows no Qt'
  'judge/ValidateInput.cpp|#include <span>|judge/ is C++14'
  'judge/AnswerCheck.h|#include <optional>|judge/ is C++14'
  'testset/TestSet.cpp|#include "package/PackageTexts.h"|testset/ may reach only'
  'testset/CaseClasses.cpp|#include "judge/AnswerCheck.h"|testset/ may reach only'
  'picture/PieceNumbers.cpp|#include "batch/BuildCase.h"|picture/ may reach only'
  'batch/BatchWriter.cpp|#include "package/PackageWriter.h"|batch/ may reach only'
  'batch/BuildCase.cpp|#include "judge/AnswerCheck.h"|batch/ may reach only'
  'package/PackageWriter.cpp|#include "cli/Arguments.h"|package/ may reach only'
  'package/PackageTexts.cpp|#include <QString>|package/ knows no Qt'
  'app/Unit1.cpp|#include "batch/BatchList.h"|app/ may reach only'
  'run/BoardInput.cpp|#include "testset/CaseClasses.h"|run/ may reach only'
  'app/Unit1.cpp|#include "partition/PieceGrid.h"|only partition/ names the working board'
  'app/PictureMenu.cpp|#include "batch/BatchList.h"|app/ may reach only'
  'app/AccessibleRoles.cpp|#include "partition/PieceGrid.h"|only partition/ names the working board'
  'package/PackagePlan.cpp|#include "cli/Arguments.h"|package/ may reach only'
  'run/DirFolder.cpp|#include "batch/BatchList.h"|run/ may reach only'
  'judging/LocalJudge.cpp|#include "package/PackageWriter.h"|judging/ may reach only'
  'judging/Stress.cpp|#include <QString>|judging/ knows no Qt'
  'package/PackagePlan.cpp|#include "judging/Stress.h"|package/ may reach only'
  'batch/BuildCase.cpp|#include "partition/PieceGrid.h"|only partition/ names the working board'
)
for plant in "${planted[@]}"; do
  IFS='|' read -r file line reason <<< "$plant"
  rm -rf "$work/tree"
  mkdir "$work/tree"
  (cd "$root" && cp -r app cli run judge testset picture batch package judging partition platform testfiles testing bench "$work/tree/")
  echo "$line" >> "$work/tree/$file"
  if output=$(bash "$rules" "$work/tree" "$qt"); then
    echo "include_rules_test: $line in $file was let through" >&2
    exit 1
  fi
  grep -q "$reason" <<< "$output" || { echo "include_rules_test: wrong reason: $output" >&2; exit 1; }
done
echo "include_rules_test: ${#planted[@]} planted includes refused"
