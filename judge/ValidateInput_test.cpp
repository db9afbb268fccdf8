/*
 * Holds ValidateInput to the exact text of its refusals, place included, so a change of wording or
 * of the column a mistake is reported at fails here. Accepted inputs are tried under both line end
 * settings, CR LF is then refused under the default one, and the near misses run with CR LF
 * allowed. Each table row gives an input and the whole RefusalText, "LINE:COLUMN: " and then the
 * mistake.
 */
#include "judge/ValidateInput.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(ValidateInputTest, AcceptsTheTasksInputs) {
  // The rows take n, m and k to both ends of their ranges, such as 2 3 and 100 100.
  for (const char* text :
       {"2 3\n5000\n", "100 100\n-2147483648\n", "10 30\n2147483647\n", "7 9\n0\n", "2 3\n-1\n"}) {
    // As a std::string the text is printed with its line ends escaped; a bare pointer would add
    // its address.
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(RefusalText(ValidateInput(text)), "");
    EXPECT_EQ(RefusalText(ValidateInput(text, InputLineEnds::LfOrCrLf)), "");
  }
  // The window's qb.in, where CR LF is asked for.
  EXPECT_EQ(RefusalText(ValidateInput("2 3\r\n5000\r\n", InputLineEnds::LfOrCrLf)), "");
}

// Judge systems on Linux take LF alone: a CR LF input is the first thing their input checks try.
TEST(ValidateInputTest, CrLfIsRefusedUnlessAskedFor) {
  // The reader stops at its first mistake: in the third row the CR at 1:4 is refused, so the
  // differing ends of the two lines are never compared.
  const struct {
    const char* text;
    const char* mistake;
  } cases[] = {
      {"2 3\r\n5000\r\n", "1:4: expected a line end after m, found a carriage return"},
      {"2 3\n5000\r\n", "2:5: expected a line end after k, found a carriage return"},
      {"2 3\r\n5000\n", "1:4: expected a line end after m, found a carriage return"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const Refusal mistake = ValidateInput(c.text);
    ASSERT_TRUE(mistake);
    EXPECT_EQ(RefusalText(mistake), c.mistake);
  }
}

// Where CR LF is allowed, as in the window's files; the rest holds for LF alone too.
TEST(ValidateInputTest, RefusesNearMissesSayingWhereAndWhat) {
  // A number with a wrong value is placed at its start, sign included: -2147483649 at 2:1. A
  // missing digit is placed where it should stand, so a lone minus gives 2:2.
  const struct {
    const char* text;
    const char* mistake;
  } cases[] = {
      {"", "1:1: expected n, found the end of the input"},
      {"+2 3\n5\n", "1:1: expected n, found '+'"},
      {"-2 3\n5\n", "1:1: expected n, found '-'"},
      {"02 3\n5\n", "1:1: leading zero in n"},
      {"2 03\n5\n", "1:3: leading zero in m"},
      {"2  3\n5\n", "1:3: more than one blank between n and m"},
      {"2\t3\n5\n", "1:2: expected one blank between n and m, found a tab"},
      {" 2 3\n5\n", "1:1: expected n, found a blank"},
      {"2 3 \n5\n", "1:4: expected a line end after m, found a blank"},
      {"2 3\n5", "2:2: expected a line end after k, found the end of the input"},
      {"2 3\n5\n\n", "3:1: expected the end of the input, found a line feed"},
      {"2 3\n5\n7\n", "3:1: expected the end of the input, found '7'"},
      {"1 3\n5\n", "1:1: n is 1, not from 2 to 100"},
      {"2 101\n5\n", "1:3: m is 101, not from 3 to 100"},
      {"2 3\n2147483648\n", "2:1: k is 2147483648, not from -2147483648 to 2147483647"},
      {"2 3\n-2147483649\n", "2:1: k is -2147483649, not from -2147483648 to 2147483647"},
      // Eleven digits: out of range, however they are read.
      {"2 3\n21474836470\n", "2:1: k is 21474836470, not from -2147483648 to 2147483647"},
      {"2 3\n-21474836480\n", "2:1: k is -21474836480, not from -2147483648 to 2147483647"},
      {"2 3\n100000000000\n", "2:1: k is 100000000000, not from -2147483648 to 2147483647"},
      {"2 3\n99999999999999999999\n",
       "2:1: k is 99999999999999999999, not from -2147483648 to 2147483647"},
      {"2 3\n-0\n", "2:1: -0 is not plain k"},
      {"2 3\n007\n", "2:1: leading zero in k"},
      {"2 3\n$10\n", "2:1: expected k, found '$'"},
      {"4 7\n-\n", "2:2: expected a digit after the minus of k, found a line feed"},
      {"4 7\n--5\n", "2:2: expected a digit after the minus of k, found '-'"},
      {"2 3\r\n5\n", "2:2: line 2 ends with LF, line 1 with CR LF"},
      {"2 3\n5\r\n", "2:2: line 2 ends with CR LF, line 1 with LF"},
      {"2 3\r5\r", "1:4: expected a line end after m, found a carriage return"},
      {"2 3\n5\n\x01", "3:1: expected the end of the input, found byte 0x01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    // The rows with mixed line ends need this setting: under LF alone "2 3\r\n5\n" would already
    // be refused at 1:4.
    const Refusal mistake = ValidateInput(c.text, InputLineEnds::LfOrCrLf);
    ASSERT_TRUE(mistake);
    EXPECT_EQ(RefusalText(mistake), c.mistake);
  }
}

}  // namespace
}  // namespace quembly
