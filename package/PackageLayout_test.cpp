#include "package/PackageLayout.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

// The rows only packages use: their numbers and their files, as the judges name them.
TEST(PackageRowsTest, EachRowsNumberingAndNames) {
  const struct {
    const CaseNaming& naming;
    std::size_t index, count;
    const char* answer;
    const char* input;
  } cases[] = {
      {kKattisSamples, 6, 9, "pkg/data/sample/07.ans", "pkg/data/sample/07.in"},
      // TPS's own "%02d": no wider for a longer subtask.
      {kTpsSecret, 6, 101, "pkg/tests/1-07.out", "pkg/tests/1-07.in"},
      {kTpsSecret, 100, 101, "pkg/tests/1-101.out", "pkg/tests/1-101.in"},
      {kTpsSamples, 0, 2, "pkg/tests/0-01.out", "pkg/tests/0-01.in"},
  };
  for (const auto& c : cases) {
    const CasePaths paths = CaseFilePaths(c.naming, "pkg", CaseNumber(c.naming, c.index, c.count));
    EXPECT_EQ(paths.answer, c.answer);
    EXPECT_EQ(paths.input, c.input);
  }
}

}  // namespace
}  // namespace quembly
