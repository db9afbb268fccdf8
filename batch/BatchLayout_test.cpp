/*
 * Checks the naming functions against literal expected values: numbers and paths row by row from
 * tables, the name lookup and default line ends directly. The rows share no state, and a failed
 * EXPECT_EQ lets the later ones still run.
 */
#include "batch/BatchLayout.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(CaseNumberTest, PaddedToTheWidthOfTheCountAndAtLeastTwoDigits) {
  // The rows sit at the edges of the padding: 99 cases still fit two digits, while 101 need three,
  // so index 0 becomes "001".
  const struct {
    Layout layout;
    std::size_t index, count;
    const char* number;
  } cases[] = {
      {Layout::Plain, 0, 1, "01"},       {Layout::Plain, 8, 10, "09"},
      {Layout::Plain, 9, 10, "10"},      {Layout::Plain, 98, 99, "99"},
      {Layout::Plain, 0, 101, "001"},    {Layout::Plain, 100, 101, "101"},
      {Layout::Kattis, 0, 9702, "0001"}, {Layout::Polygon, 9701, 9702, "9702"},
      {Layout::Cms, 0, 101, "0"},        {Layout::Cms, 100, 101, "100"},
  };
  for (const auto& c : cases) {
    // The streamed text tells which row failed, since all rows share this line.
    EXPECT_EQ(CaseNumber(c.layout, c.index, c.count), c.number) << c.index << " of " << c.count;
  }
}

TEST(BatchCasePathsTest, EachLayoutsFolderAndNames) {
  const struct {
    Layout layout;
    const char* number;
    const char* answer;
    const char* input;
  } cases[] = {
      {Layout::Plain, "07", "pkg/qb.07.out", "pkg/qb.07.in"},
      {Layout::Kattis, "07", "pkg/data/secret/07.ans", "pkg/data/secret/07.in"},
      {Layout::Polygon, "07", "pkg/tests/07.a", "pkg/tests/07"},
      {Layout::Cms, "6", "pkg/output/output6.txt", "pkg/input/input6.txt"},
  };
  for (const auto& c : cases) {
    const CasePaths paths = BatchCasePaths(c.layout, "pkg", c.number);
    EXPECT_EQ(paths.answer, c.answer);
    EXPECT_EQ(paths.input, c.input);
  }
  // An empty folder must leave a bare file name, with no slash before it.
  EXPECT_EQ(BatchCasePaths(Layout::Plain, "", "01").answer, "qb.01.out");
}

TEST(LayoutNamedTest, TheFourNamesOnly) {
  EXPECT_EQ(LayoutNamed("kattis"), Layout::Kattis);
  EXPECT_EQ(LayoutNamed("cms"), Layout::Cms);
  // The match is exact, so a capital letter makes the name unknown.
  EXPECT_EQ(LayoutNamed("Kattis"), std::nullopt);
  EXPECT_EQ(DefaultLineEnd(Layout::Plain), LineEnd::CrLf);
  EXPECT_EQ(DefaultLineEnd(Layout::Polygon), LineEnd::Lf);
}

}  // namespace
}  // namespace quembly
