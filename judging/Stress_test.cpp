#include "judging/Stress.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "judge/EmittedSources.h"
#include "judging/CheckCase.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// The order starts at the smallest board and goes by n times m, then n, then m; on each board
// its limits from the smallest; the drawn cases after it are the same for the same seed.
TEST(StressOrderTest, FromTheSmallestBoardUpAndDrawnAlike) {
  const std::vector<BoardInput>& order = StressOrder();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front().n, 2);
  EXPECT_EQ(order.front().m, 3);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const BoardInput &a = order[i - 1], &b = order[i];
    const auto key = [](const BoardInput& c) { return std::tuple(c.n * c.m, c.n, c.m, c.k); };
    ASSERT_LT(key(a), key(b)) << i;
  }
  EXPECT_EQ(StressCase(order.size() + 5, 7).m, StressCase(order.size() + 5, 7).m);
  EXPECT_EQ(StressCase(3, 7).k, order[3].k);
}

// A program wrong only on some cases: the search finds exactly the first of them in the order,
// on four threads as on one.
class StressSearchTest : public testing::Test {
 protected:
  // The reference solution, compiled once for the suite's programs.
  static void SetUpTestSuite() {
    folder = new ScratchDir;
    std::ofstream(*folder / "reference.cpp") << SolutionSource();
    const std::string compile =
        "g++ -O2 -std=gnu++17 -o " + (*folder / "reference") + " " + (*folder / "reference.cpp");
    ASSERT_EQ(std::system(compile.c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }

  // The reference, but for the cases where `wrong` (a shell test) holds: then every cell piece 1,
  // which is right only where the board has one piece.
  JudgedProgram Slip(const std::string& name, const std::string& wrong) {
    const std::string path = *folder / name;
    std::ofstream(path) << "#!/bin/sh\nread n m; read k\nif " << wrong
                        << "; then printf '1 %.0s' $(seq $((n * m))); echo; exit; fi\n"
                        << "printf '%s %s\\n%s\\n' $n $m $k | " << (*folder / "reference") << "\n";
    chmod(path.c_str(), 0755);
    return {path, {path}, Verdict::AC};
  }

  static ScratchDir* folder;
};
ScratchDir* StressSearchTest::folder = nullptr;

TEST_F(StressSearchTest, FindsTheFirstFailingCaseInTheOrder) {
  const struct {
    const char* name;
    const char* wrong;
    bool (*fails)(const BoardInput&);
  } slips[] = {
      {"wide", "[ $((n * m)) -ge 15 ]",
       [](const BoardInput& c) { return c.n * c.m >= 15 && PiecesPossible(c) != 1; }},
      {"limit", "[ $k -eq 3 ] && [ $m -ge 4 ]",
       [](const BoardInput& c) { return c.k == 3 && c.m >= 4 && PiecesPossible(c) != 1; }},
  };
  for (const auto& slip : slips) {
    const std::vector<BoardInput>& order = StressOrder();
    std::size_t expected = 0;
    while (expected < order.size() && !slip.fails(order[expected]))
      ++expected;
    for (unsigned jobs : {1u, 4u}) {
      const StressFinding found =
          StressSearch(Slip(slip.name, slip.wrong), JudgeLimits(2, 256), jobs, 120, 0);
      ASSERT_TRUE(found.found) << slip.name;
      EXPECT_EQ(found.index, expected) << slip.name << " on " << jobs;
      EXPECT_EQ(found.result.verdict, Verdict::WA);
    }
  }
}

// A right program is never reported: the search ends at its time with what it tried.
TEST_F(StressSearchTest, ARightProgramRunsToItsTime) {
  const StressFinding found = StressSearch(Slip("right", "false"), JudgeLimits(2, 256), 2, 1, 0);
  EXPECT_FALSE(found.found);
  EXPECT_GT(found.index, 0u);
}

}  // namespace
}  // namespace quembly
