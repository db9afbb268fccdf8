#include "judge/AnswerCheck.h"

#include <string>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {
namespace {

// The judge's answer of the 2 by 3 board and of a 4 by 4 one, row by row.
constexpr const char* kSmall = "1 1 2\n1 2 2\n";
constexpr const char* kFour = "1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 0 4\n";

TEST(AnswerCheckTest, RightAndWrongAnswers) {
  const struct {
    const char* what;
    std::int32_t n, m;
    const char* judge;
    const char* team;
    const char* why;  // "" for a right answer
  } cases[] = {
      {"the judge's own", 2, 3, kSmall, kSmall, ""},
      {"mirrored left to right", 2, 3, kSmall, "2 1 1\n2 2 1\n", ""},
      {"numbered the other way", 2, 3, kSmall, "2 2 1\n2 1 1\n", ""},
      {"any white space", 2, 3, kSmall, "  1\t1 2 \r\n\n1 2\v2", ""},
      {"empty cells anywhere", 4, 4, kFour, "1 1 0 2\n1 0 2 2\n3 0 0 4\n3 3 4 4\n", ""},
      {"one number short", 2, 3, kSmall, "1 1 2\n1 2\n", "row 2 has 2 numbers, 3 expected"},
      {"a row too few", 2, 3, kSmall, "1 1 2\n", "1 row, 2 expected"},
      {"a row too many", 2, 3, kSmall, "1 1 2\n1 2 2\n1 1 1\n", "3 rows, 2 expected"},
      {"one long line", 2, 3, kSmall, "1 1 2 1 2\r\n", "row 1 has 5 numbers, 3 expected"},
      {"nothing", 2, 3, kSmall, "", "no numbers, 2 rows of 3 expected"},
      {"a word", 2, 3, kSmall, "1 1 2\n1 two 2\n", "number 5: 'two' is not a piece number"},
      {"a sign", 2, 3, kSmall, "+1 1 2\n1 2 2\n", "number 1: '+1' is not a piece number"},
      {"leading zeros", 2, 3, kSmall, "01 000000001 0000000002\n0001 00000000000000000002 2\n", ""},
      {"ten digits past 32 bits", 2, 3, kSmall, "1 1 2\n1 4294967297 2\n",
       "number 5: '4294967297' is larger than any piece number"},
      {"eleven digits", 2, 3, kSmall, "1 1 2\n1 2 10000000001\n",
       "number 6: '10000000001' is larger than any piece number"},
      {"the largest 32-bit number", 2, 3, kSmall, "1 1 2\n1 2 2147483647\n",
       "piece 2147483647 in row 2, column 3: only 2 pieces were possible"},
      {"one past it", 2, 3, kSmall, "1 1 2\n1 2 2147483648\n",
       "number 6: '2147483648' is larger than any piece number"},
      {"the largest of 32 bits unsigned", 2, 3, kSmall, "4294967295 1 2\n1 2 2\n",
       "number 1: '4294967295' is larger than any piece number"},
      {"a byte order mark", 2, 3, kSmall,
       "\xef\xbb\xbf"
       "1 1 2\n1 2 2\n",
       "number 1: '\\u{feff}1' is not a piece number"},
      {"random bytes", 2, 3, kSmall, "\x7f\x45\x4c\x46\x02",
       "number 1: '\\x7fELF\\x02' is not a piece number"},
      {"a piece too many", 2, 3, kSmall, "1 1 3\n1 3 3\n",
       "piece 3 in row 1, column 3: only 2 pieces were possible"},
      {"a piece too few", 2, 3, kSmall, "1 1 1\n1 1 1\n", "1 piece where 2 were possible"},
      {"a piece in two parts", 4, 4, kFour, "1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 4 1\n",
       "piece 1 is in two parts: row 1, column 1 and row 4, column 4"},
      {"a piece in three parts", 4, 4, kFour, "1 1 2 2\n4 0 0 2\n3 3 1 4\n1 0 4 4\n",
       "piece 1 is in 3 parts: row 1, column 1, row 3, column 3 and row 4, column 1"},
      {"a piece with no L", 4, 4, kFour, "1 1 2 2\n1 0 0 2\n3 3 3 4\n0 0 4 4\n",
       "piece 3 holds no L of three cells"},
      // The last cell of a row and the first of the next are no neighbours.
      {"parts at a row's end and the next row's start", 2, 3, kSmall, "1 1 2\n2 1 1\n",
       "piece 2 is in two parts: row 1, column 3 and row 2, column 1"},
      {"a judge's answer of one-cell pieces", 2, 3, "1 2 3\n4 5 6\n", "1 2 3\n4 5 6\n",
       "piece 1 holds no L of three cells"},
      {"the board of the wrong size", 2, 3, kSmall, "1 1 2 2\n1 1 2 2\n",
       "row 1 has 4 numbers, 3 expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CheckAnswer(c.n, c.m, PiecesOfAnswer(c.judge), c.team), c.why);
  }
}

// The cells each reason is about, for drawing it: past the count, the stray part, the piece with
// no L; none where the reason names no cells.
TEST(AnswerCheckTest, TheCellsOfEachFault) {
  using Cells = std::vector<std::pair<std::int32_t, std::int32_t>>;
  const struct {
    const char* what;
    std::int32_t n, m;
    const char* judge;
    const char* team;
    Cells cells;
  } cases[] = {
      {"right", 2, 3, kSmall, kSmall, {}},
      {"a piece too many", 2, 3, kSmall, "1 1 3\n1 3 3\n", {{1, 3}, {2, 2}, {2, 3}}},
      {"a piece too few", 2, 3, kSmall, "1 1 1\n1 1 1\n", {}},
      {"a piece in two parts", 4, 4, kFour, "1 1 2 2\n1 0 0 2\n3 3 4 4\n3 0 4 1\n", {{4, 4}}},
      {"a piece with no L",
       4,
       4,
       kFour,
       "1 1 2 2\n1 0 0 2\n3 3 3 4\n0 0 4 4\n",
       {{3, 1}, {3, 2}, {3, 3}}},
      {"no board", 2, 3, kSmall, "1 1 2\n", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultCells(c.n, c.m, PiecesOfAnswer(c.judge), c.team), c.cells) << c.what;
  }
}

// Every board the generator makes with a limit it does not reach is a right answer to itself,
// and so is the empty board of a limit below 1. (Under a limit that cuts the tiling short, the
// filling of the empty cells can leave a piece in two parts: 1,285 of 77,566 such cases.)
TEST(AnswerCheckTest, EveryBoardOfTheGeneratorIsRight) {
  for (std::int32_t n = MinRows; n <= GridSize; ++n) {
    for (std::int32_t m = MinColumns; m <= GridSize; ++m) {
      for (const std::int32_t k : {5000, 0}) {
        BuildPartition(m, n, k);
        const std::string answer = FormatAnswer(PieceGrid, m, n, LineEnd::Lf);
        ASSERT_EQ(CheckAnswer(n, m, PiecesOfAnswer(answer), answer), "")
            << n << " by " << m << ", k " << k;
      }
    }
  }
}

}  // namespace
}  // namespace quembly
