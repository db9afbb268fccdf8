/*
 * Pins the naming rows to literal numbers, paths and folders, so that a change to a row or to the
 * padding shows up as a changed name. The first two tests run a table of cases through the
 * functions, and the last checks how layouts map to rows and line ends.
 */
#include "batch/CaseNames.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(CaseNumberTest, EachRowsNumbering) {
  // Indexes count from 0 while most rows number from 1, so index 8 of 10 is "09". The counts 99
  // and 101 sit on either side of the step from two digits to three.
  const struct {
    const CaseNaming& naming;
    std::size_t index, count;
    const char* number;
  } cases[] = {
      {kPlainCases, 0, 1, "01"},
      {kPlainCases, 8, 10, "09"},
      {kPlainCases, 9, 10, "10"},
      {kPlainCases, 98, 99, "99"},
      {kPlainCases, 0, 101, "001"},
      {kPlainCases, 100, 101, "101"},
      {kKattisSecret, 0, 9702, "0001"},
      {kPolygonTests, 9701, 9702, "9702"},
      // Polygon's own "%02d": 01 ... 99, then 100, whatever the count.
      {kPolygonTests, 0, 120, "01"},
      {kPolygonTests, 99, 120, "100"},
      {kCmsCases, 0, 101, "0"},
      {kCmsCases, 100, 101, "100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CaseNumber(c.naming, c.index, c.count), c.number) << c.index << " of " << c.count;
  }
}

TEST(CaseFilePathsTest, EachRowsFoldersAndNames) {
  const struct {
    const CaseNaming& naming;
    const char* stem;
    const char* answer;
    const char* input;
    std::vector<std::string> folders;
  } cases[] = {
      {kPlainCases, "07", "pkg/qb.07.out", "pkg/qb.07.in", {}},
      {kKattisSecret,
       "07-4x4-at-max",
       "pkg/data/secret/07-4x4-at-max.ans",
       "pkg/data/secret/07-4x4-at-max.in",
       {"pkg/data/secret"}},
      {kPolygonTests, "07", "pkg/tests/07.a", "pkg/tests/07", {"pkg/tests"}},
      {kCmsCases,
       "6",
       "pkg/output/output6.txt",
       "pkg/input/input6.txt",
       {"pkg/input", "pkg/output"}},
  };
  for (const auto& c : cases) {
    const CasePaths paths = CaseFilePaths(c.naming, "pkg", c.stem);
    EXPECT_EQ(paths.answer, c.answer);
    EXPECT_EQ(paths.input, c.input);
    std::vector<std::string> folders;
    for (const auto& folder : CaseFolders(c.naming, "pkg"))
      folders.push_back(folder.string());
    // The vectors are compared in order, so for CMS the input folder has to come before the output
    // folder.
    EXPECT_EQ(folders, c.folders) << c.answer;
  }
  // An empty folder must give a relative path, with no separator in front.
  EXPECT_EQ(CaseFilePaths(kPlainCases, "", "01").answer, "qb.01.out");
  EXPECT_EQ(CaseFilePaths(kPolygonTests, "", "001").input, "tests/001");
}

TEST(LayoutTest, TheFourNamesAndTheirRows) {
  EXPECT_EQ(ValueNamed(kLayoutNames, "kattis"), Layout::Kattis);
  EXPECT_EQ(ValueNamed(kLayoutNames, "cms"), Layout::Cms);
  EXPECT_EQ(ValueNamed(kLayoutNames, "Kattis"), std::nullopt);
  // Comparing addresses checks that NamingOf returns the table's own row, not an equal copy.
  EXPECT_EQ(&NamingOf(Layout::Kattis), &kKattisSecret);
  EXPECT_EQ(DefaultLineEnd(Layout::Plain), LineEnd::CrLf);
  EXPECT_EQ(DefaultLineEnd(Layout::Polygon), LineEnd::Lf);
}

}  // namespace
}  // namespace quembly
