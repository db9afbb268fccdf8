/*
 * Runs ReadBoardInput over two tables, one of texts it must accept with the values expected, one
 * of texts it must refuse with the field and exact reason. Several refused rows break more than
 * one rule, which pins down the order of the checks.
 */
#include "app/BoardInput.h"

#include <gtest/gtest.h>

#include <climits>

namespace quembly {
namespace {

// The texts stand in the order n, m, k, so `rows` belongs to n and `columns` to m.
struct Accepted {
  const char *n, *m, *k;
  int rows, columns, limit;
};

TEST(BoardInputTest, AcceptedCases) {
  // The rows cover both ends of the range and the number forms: "$64" is 6 * 16 + 4 = 100, the
  // largest m allowed, and "$10" is 16.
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
    // Adds the three texts to a failure message, since the line number alone would not tell which
    // row failed.
    SCOPED_TRACE(testing::Message() << c.n << "|" << c.m << "|" << c.k);
    const auto read = ReadBoardInput(c.n, c.m, c.k);
    // An ASSERT, because std::get on the wrong alternative would throw before the comparisons.
    ASSERT_TRUE(std::holds_alternative<BoardInput>(read));
    const BoardInput& input = std::get<BoardInput>(read);
    EXPECT_EQ(input.n, c.rows);
    EXPECT_EQ(input.m, c.columns);
    EXPECT_EQ(input.k, c.limit);
  }
}

struct Refused {
  const char *n, *m, *k;
  InputField field;
  const char* reason;
};

TEST(BoardInputTest, RefusedCasesNameTheFirstRuleThatFails) {
  // "$FFFFFFFF" is read as the 32-bit value -1, so it is refused for its range and not as a text
  // that is no number.
  const Refused cases[] = {
      {"", "3", "5000", InputField::N, "'' is not a 32-bit whole number"},
      {"2", "3 ", "5000", InputField::M, "'3 ' is not a 32-bit whole number"},
      {"2", "3", "1e3", InputField::K, "'1e3' is not a 32-bit whole number"},
      {"x", "y", "z", InputField::N, "'x' is not a 32-bit whole number"},
      {"2", "y", "", InputField::M, "'y' is not a 32-bit whole number"},  // converting comes first
      {"3", "2", "5000", InputField::M, "2 is out of range (3 to 100)"},
      {"1", "3", "5000", InputField::N, "1 is out of range (2 to 100)"},
      {"2", "101", "5000", InputField::M, "101 is out of range (3 to 100)"},
      {"101", "3", "5000", InputField::N, "101 is out of range (2 to 100)"},
      {"1", "2", "5000", InputField::M, "2 is out of range (3 to 100)"},    // m < 3 first
      {"1", "101", "5000", InputField::N, "1 is out of range (2 to 100)"},  // n < 2 before m > 100
      {"101", "101", "5000", InputField::M, "101 is out of range (3 to 100)"},
      {"$FFFFFFFF", "3", "5", InputField::N, "-1 is out of range (2 to 100)"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "|" << c.m << "|" << c.k);
    const auto read = ReadBoardInput(c.n, c.m, c.k);
    ASSERT_TRUE(std::holds_alternative<InputRefusal>(read));
    const InputRefusal& refusal = std::get<InputRefusal>(read);
    // Compares the names instead of the enumerators, so that a failure prints "N" or "M".
    EXPECT_STREQ(FieldName(refusal.field), FieldName(c.field));
    EXPECT_EQ(refusal.reason, c.reason);
  }
}

}  // namespace
}  // namespace quembly
