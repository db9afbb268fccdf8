/*
 * Runs ReadBoardInput on whole cases, accepted and refused. The accepted table ties each text to
 * the field it must land in, and the refused one pins the exact field and reason, which also fixes
 * the order of the checks.
 */
#include "run/BoardInput.h"

#include <climits>

#include <gtest/gtest.h>

namespace quembly {
namespace {

// The texts come in the order n, m, k, and the expected numbers follow the same order as rows,
// columns, limit.
struct Accepted {
  const char *n, *m, *k;
  int rows, columns, limit;
};

TEST(BoardInputTest, AcceptedCases) {
  const Accepted cases[] = {
      {"2", "3", "5000", 2, 3, 5000},  // the window's defaults
      {"100", "100", "5000", 100, 100, 5000},
      {" 7", "  9", "   1", 7, 9, 1},      // blanks before the number
      {"2", "$64", "5000", 2, 100, 5000},  // hexadecimal m
      {"0x0A", "x3", "$10", 10, 3, 16},
      {"2", "3", "0", 2, 3, 0},  // k is not tested
      {"2", "3", "-1", 2, 3, -1},
      {"2", "3", "-2147483648", 2, 3, INT_MIN},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "|" << c.m << "|" << c.k);
    const auto read = ReadBoardInput(c.n, c.m, c.k);
    // A fatal check: an unexpected refusal ends the whole test here and prints its reason, since
    // the input would mean nothing.
    ASSERT_FALSE(read.refusal) << RefusalText(read.refusal);
    const BoardInput& input = read.input;
    EXPECT_EQ(input.n, c.rows);
    EXPECT_EQ(input.m, c.columns);
    EXPECT_EQ(input.k, c.limit);
  }
}

// The inputs are in the order n, m, k; field and reason are the expected refusal, compared word
// for word.
struct Refused {
  const char *n, *m, *k;
  const char* field;
  const char* reason;
};

TEST(BoardInputTest, RefusedCasesNameTheFirstRuleThatFails) {
  // Rows with several faults show which one wins. "1", "2" breaks both lower bounds and names M,
  // as does "101", "101" for the upper ones. The range message prints the parsed number, not the
  // text, so "$FFFFFFFF" appears as -1.
  const Refused cases[] = {
      {"", "3", "5000", "N", "'' is not a 32-bit whole number"},
      {"2", "3 ", "5000", "M", "'3 ' is not a 32-bit whole number"},
      {"2", "3", "1e3", "K", "'1e3' is not a 32-bit whole number"},
      {"x", "y", "z", "N", "'x' is not a 32-bit whole number"},
      {"2", "y", "", "M", "'y' is not a 32-bit whole number"},  // converting comes first
      {"3", "2", "5000", "M", "2 is out of range (3 to 100)"},
      {"1", "3", "5000", "N", "1 is out of range (2 to 100)"},
      {"2", "101", "5000", "M", "101 is out of range (3 to 100)"},
      {"101", "3", "5000", "N", "101 is out of range (2 to 100)"},
      {"1", "2", "5000", "M", "2 is out of range (3 to 100)"},    // m < 3 first
      {"1", "101", "5000", "N", "1 is out of range (2 to 100)"},  // n < 2 before m > 100
      {"101", "101", "5000", "M", "101 is out of range (3 to 100)"},
      {"$FFFFFFFF", "3", "5", "N", "-1 is out of range (2 to 100)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "|" << c.m << "|" << c.k);
    const auto read = ReadBoardInput(c.n, c.m, c.k);
    ASSERT_TRUE(read.refusal);
    const Refusal& refusal = read.refusal;
    EXPECT_EQ(refusal.field, c.field);
    EXPECT_EQ(refusal.place, "");
    EXPECT_EQ(refusal.reason, c.reason);
  }
}

}  // namespace
}  // namespace quembly
