#include "judge/Solve.h"

#include <sstream>

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(ReadCaseTextTest, ThreeNumbersWithAnyBlanksTabsAndLineEnds) {
  const struct {
    const char* text;
    int n, m, k;
  } cases[] = {
      {"4 7\n5000\n", 4, 7, 5000},
      {"4 7\r\n5000\r\n", 4, 7, 5000},
      {"4 7 5000", 4, 7, 5000},  // no line end at all
      {"\n\t 4\t\t7\n\n\r\n  -1  \n", 4, 7, -1},
      {"4\n7\n5000\n", 4, 7, 5000},
      {"$4 0x7 -$10\n", 4, 7, -16},  // each number as the boxes read it
      {"100 100\n-2147483648\n", 100, 100, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const auto read = ReadCaseText(c.text);
    ASSERT_FALSE(read.refusal) << RefusalText(read.refusal);
    const BoardInput& input = read.input;
    EXPECT_EQ(input.n, c.n);
    EXPECT_EQ(input.m, c.m);
    EXPECT_EQ(input.k, c.k);
  }
}

TEST(ReadCaseTextTest, RefusalSaysWhatIsWrong) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "expected three numbers N M K, found no N"},
      {"4 7\n", "expected three numbers N M K, found no K"},
      // The first thing wrong, where it is: a word that is no number comes before a count.
      {"4x7\n5\n", "N: '4x7' is not a 32-bit whole number"},
      {"# x\n4 7\n5", "N: '#' is not a 32-bit whole number"},
      {"\xef\xbb\xbf"
       "4 7\n5\n",
       "N: '\\u{feff}4' is not a 32-bit whole number"},
      {"4 x 5 6", "M: 'x' is not a 32-bit whole number"},
      {"4 7\n5000\n9\n", "more than three numbers: '9' after K"},
      {"4 7\r5000\r", "a carriage return without a line feed"},
      {"4 7\r5000\n", "a carriage return without a line feed"},
      {"2 3 4\r", "a carriage return without a line feed"},  // at the very end
      {"4 2\n5000\n", "M: 2 is out of range (3 to 100)"},
      {"101 7\n5\n", "N: 101 is out of range (2 to 100)"},
      {"four 7\n5\n", "N: 'four' is not a 32-bit whole number"},
      {"4 7\n5000x\n", "K: '5000x' is not a 32-bit whole number"},
      {"4 7\n1e3\n", "K: '1e3' is not a 32-bit whole number"},
      {"4 7\v 5000\n", "M: '7\\x0b' is not a 32-bit whole number"},  // a vertical tab is no blank
      {"2 3\n5\n\033[31mX\n", "more than three numbers: '\\e[31mX' after K"},  // quoted, escaped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const auto read = ReadCaseText(c.text);
    ASSERT_TRUE(read.refusal);
    EXPECT_EQ(read.refusal.place, "");
    EXPECT_EQ(RefusalText(read.refusal), c.why);
  }
}

TEST(SolveCaseTest, AnswerWithEitherLineEnd) {
  EXPECT_EQ(SolveCase({3, 2, 5000}, LineEnd::Lf), "1 1 2\n1 2 2\n");
  EXPECT_EQ(SolveCase({3, 2, 5000}, LineEnd::CrLf), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(SolveCase({3, 2, 0}, LineEnd::Lf), "0 0 0\n0 0 0\n");
}

// Standard input is read as a stream: blanks of any length, and a read error told apart from a
// refusal.
TEST(ReadCaseStreamTest, AnyLengthOfBlanksAndAFailingStream) {
  std::istringstream blanks(std::string(1048571, ' ') + "4 7\n5\n");
  bool readable = false;
  const auto read = ReadCaseStream(blanks, readable);
  EXPECT_TRUE(readable);
  ASSERT_FALSE(read.refusal);
  EXPECT_EQ(read.input.k, 5);

  std::istringstream longNumber(std::string(5000, '0') + "4 7\n5\n");
  EXPECT_EQ(RefusalText(ReadCaseStream(longNumber, readable).refusal),
            "N: '0000000000000000'... is longer than any number");

  // A stream whose reading fails after a few bytes, as a closed descriptor does.
  struct Failing : std::streambuf {
    int_type underflow() override { throw std::ios_base::failure("gone"); }
  } failing;
  std::istream broken(&failing);
  static_cast<void>(ReadCaseStream(broken, readable));
  EXPECT_FALSE(readable);
}

TEST(ReadAtMostTest, StopsPastTheLimit) {
  std::string text;
  std::istringstream small("2 3\n5\n");
  EXPECT_TRUE(ReadAtMost(small, 16, text));
  EXPECT_EQ(text, "2 3\n5\n");
  std::istringstream large(std::string(10000, ' ') + "2 3 5");
  EXPECT_FALSE(ReadAtMost(large, 9000, text));
  // Exactly the limit is still whole; a byte more is not.
  std::istringstream exact(std::string(9000, ' '));
  EXPECT_TRUE(ReadAtMost(exact, 9000, text));
  EXPECT_EQ(text.size(), 9000u);
  std::istringstream over(std::string(9001, ' '));
  EXPECT_FALSE(ReadAtMost(over, 9000, text));
}

}  // namespace
}  // namespace quembly
