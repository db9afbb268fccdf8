#include "partition/BoardClass.h"

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PartitionRun.h"
#include "partition/PieceGrid.h"
#include "testing/BoardText.h"

namespace quembly {
namespace {

// One board of every class, as the generator takes it.
TEST(BoardClassTest, EveryPlanAndLimitOnABoardOfItsOwn) {
  const struct {
    std::int32_t n, m, k;
    Plan plan;
    bool exchanged;
    LimitRegime limit;
  } cases[] = {
      {2, 3, 5000, Plan::TwoRows, false, LimitRegime::AboveFull},
      {2, 3, 2, Plan::TwoRows, false, LimitRegime::Full},
      {2, 3, 1, Plan::TwoRows, false, LimitRegime::One},
      {2, 3, 0, Plan::TwoRows, false, LimitRegime::Empty},
      {2, 9, 4, Plan::TwoRows, false, LimitRegime::CutShort},
      {3, 4, 5000, Plan::ThreeRows, false, LimitRegime::AboveFull},
      {3, 5, 2, Plan::ThreeRows, false, LimitRegime::CutShort},
      {4, 4, 5000, Plan::FourByFourCorner, false, LimitRegime::AboveFull},
      {4, 4, 4, Plan::Fallback, false, LimitRegime::OneBelowFull},  // the corner needs k 5
      {7, 4, 5000, Plan::FourByFourCorner, true, LimitRegime::AboveFull},
      {4, 7, 6, Plan::FourByFourCorner, false, LimitRegime::Merged},
      {7, 7, 16, Plan::NineteenCellCorner, false, LimitRegime::Full},
      {7, 7, 5, Plan::Fallback, false, LimitRegime::Merged},    // the corner needs k 6
      {9, 3, 6, Plan::Fallback, false, LimitRegime::CutShort},  // the 5x9 corner needs m 4
      {5, 9, 15, Plan::FiveByNineCorner, true, LimitRegime::Full},
      {5, 9, 14, Plan::FiveByNineCorner, true, LimitRegime::OneBelowFull},
      {5, 9, 10, Plan::FiveByNineCorner, true, LimitRegime::Merged},
      {9, 7, 21, Plan::FiveByNineCorner, false, LimitRegime::Full},
      {6, 7, 5000, Plan::Standard, true, LimitRegime::AboveFull},
      {6, 6, 7, Plan::Standard, false, LimitRegime::Merged},
      {6, 6, 8, Plan::Standard, false, LimitRegime::CutShort},
      {6, 6, 11, Plan::Standard, false, LimitRegime::OneBelowFull},
      {100, 100, INT32_MIN, Plan::Fallback, false, LimitRegime::Empty},
      {100, 100, INT32_MAX, Plan::FourByFourCorner, false, LimitRegime::AboveFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.m << " " << c.k);
    // Telling the class leaves the board the caller built as it was.
    BuildPartition(3, 2, 5000);
    const BoardClass found = ClassOfBoard(c.m, c.n, c.k);
    EXPECT_EQ(BoardText(3, 2), "1 1 2 / 1 2 2");
    EXPECT_EQ(LargestPiece(PieceGrid, GridSize, GridSize), 2);
    EXPECT_EQ(PlanName(found.plan), std::string(PlanName(c.plan)));
    EXPECT_EQ(found.exchanged, c.exchanged);
    EXPECT_EQ(LimitName(found.limit), std::string(LimitName(c.limit)));
    // The generator itself: the exchange is the run's, and the limit shows in the board.
    EXPECT_EQ(partition_run::RunPhases(PieceGrid, c.m, c.n, c.k).Transposed, c.exchanged);
    const std::int32_t largest = LargestPiece(PieceGrid, c.m, c.n);
    if (c.limit == LimitRegime::Empty) {
      EXPECT_EQ(largest, 0);
    } else if (c.limit == LimitRegime::Full || c.limit == LimitRegime::AboveFull) {
      EXPECT_EQ(largest, found.fullCount);
    } else {
      EXPECT_EQ(largest, c.k);
    }
  }
}

// A corner shape, row by row, whose last cell the plan put on (right, bottom) of its board:
// two of its cells that are not 0 are of one piece on the board exactly when they are in the
// shape. An exchanged plan's board is the final board transposed.
template <int Rows, int Columns>
void ExpectCorner(const std::int32_t (&shape)[Rows][Columns], std::int32_t right,
                  std::int32_t bottom, bool exchanged) {
  struct Cell {
    std::int32_t shape, board;
  };
  std::vector<Cell> cells;
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Columns; ++c) {
      if (shape[r][c] == 0) continue;
      const std::int32_t column = right - Columns + 1 + c, row = bottom - Rows + 1 + r;
      cells.push_back(
          {shape[r][c], exchanged ? PieceGrid.at(row, column) : PieceGrid.at(column, row)});
    }
  }
  for (const Cell& a : cells) {
    for (const Cell& b : cells)
      EXPECT_EQ(a.shape == b.shape, a.board == b.board);
  }
}

// The corner plans write their shape: the board shows it in its bottom-right corner (in the
// transposed board's, where the plan is exchanged).
TEST(BoardClassTest, TheCornerPlansWriteTheirShapes) {
  static constexpr std::int32_t kFourByFour[4][4] = {
      {1, 1, 5, 5}, {1, 3, 3, 5}, {2, 3, 4, 5}, {2, 2, 4, 4}};
  static constexpr std::int32_t kFiveByNine[6][3] = {{0, 5, 0}, {4, 0, 5}, {4, 3, 0},
                                                     {2, 0, 3}, {0, 2, 1}, {0, 1, 0}};
  static constexpr std::int32_t kNineteen[2][3] = {{0, 2, 1}, {2, 0, 1}};
  BuildPartition(4, 4, 5000);
  ExpectCorner(kFourByFour, 4, 4, false);
  BuildPartition(4, 7, 5000);  // exchanged: the plan's board is 7 columns by 4 rows
  ExpectCorner(kFourByFour, 7, 4, true);
  BuildPartition(7, 9, 21);
  ExpectCorner(kFiveByNine, 7, 9, false);
  BuildPartition(9, 5, 15);  // exchanged: 5 columns by 9 rows
  ExpectCorner(kFiveByNine, 5, 9, true);
  BuildPartition(7, 7, 16);
  ExpectCorner(kNineteen, 5, 5, false);
}

}  // namespace
}  // namespace quembly
