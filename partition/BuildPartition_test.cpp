/*
 * Checks finished boards cell by cell against written-out text, then limits below one, two runs in
 * a row, and the block placer on its own. The tests share the global PieceGrid: a build or a
 * placed block writes it, and BoardText and OutsideIsEmpty read it back, so each check describes
 * only the latest state. BuildPartition clears the grid itself, while a test that creates a
 * PartitionRun directly has to do so first.
 */
#include "partition/BuildPartition.h"

#include <climits>

#include <gtest/gtest.h>

#include "partition/PartitionRun.h"
#include "partition/PieceGrid.h"
#include "testing/BoardText.h"

namespace quembly {
namespace {

// Rows come first here, but BuildPartition, BoardText and OutsideIsEmpty take columns first, so a
// case must be swapped on its way into a call.
struct BoardCase {
  int n, m, k;
  const char* board;
  // Only shown in the failure trace; no check depends on it.
  const char* why;
};

// Limit 5000 exceeds the piece count of every board listed, so those cases show the plan without
// fill or merge effects from the limit. Smaller limits reach the later phases. For n 4, m 3, k 3
// two blocks lay 1 to 4 and leave NextPiece at 5; since 5 - 1 > 3 the merge runs, 3 becomes 1
// where the blocks touch, and 4 drops to 3.
const BoardCase kBoards[] = {
    {2, 3, 5000, "1 1 2 / 1 2 2", "one flat block"},
    // Tiling plans.
    {2, 5, 5000, "2 2 3 3 1 / 2 3 3 1 1", "two-row plan with the starting block"},
    {2, 5, 2, "1 1 2 2 2 / 1 2 2 2 2", "two-row plan, no starting block"},
    {2, 4, 5000, "1 1 2 2 / 1 2 2 2", "two-row plan, m mod 3 = 1"},
    {3, 5, 5000, "1 1 3 3 3 / 1 2 3 4 4 / 2 2 4 4 4", "three-row plan, m odd"},
    {4, 4, 5000, "1 1 5 5 / 1 3 3 5 / 2 3 4 5 / 2 2 4 4", "4 x 4 corner alone"},
    {4, 7, 5000, "6 6 7 1 1 5 5 / 6 7 7 1 3 3 5 / 8 8 9 2 3 4 5 / 8 9 9 2 2 4 4",
     "4 x 4 corner after region 1"},
    {4, 4, 4, "1 1 3 3 / 1 2 3 4 / 2 2 4 4 / 2 2 2 2", "44 with k <= 4 falls back"},
    {5, 4, 5000, "1 1 3 3 / 1 2 3 4 / 2 2 4 4 / 5 5 6 4 / 5 6 6 4", "54, exchanged"},
    {5, 5, 5000, "1 1 2 3 3 / 1 2 2 3 4 / 5 5 5 4 4 / 5 6 7 7 8 / 6 6 7 8 8", "fix-up of 55"},
    {7, 5, 5000,
     "1 1 2 5 5 / 1 2 2 5 6 / 3 3 4 6 6 / 3 4 4 7 7 / 9 9 9 7 8 / 9 10 11 8 8 / 10 10 11 11 11",
     "fix-up of 15"},
    {7, 7, 5000,
     "7 7 8 11 11 13 13 / 7 8 8 11 12 13 14 / 9 9 10 12 12 14 14 / 9 10 10 2 1 1 1 / "
     "15 15 2 2 1 5 5 / 15 16 3 3 4 5 6 / 16 16 3 4 4 6 6",
     "19-cell corner"},
    {8, 8, 5000,
     "1 1 2 9 9 10 17 17 / 1 2 2 9 10 10 17 18 / 3 3 4 11 11 12 18 18 / "
     "3 4 4 11 12 12 19 19 / 5 5 6 13 13 14 19 20 / 5 6 6 13 14 14 20 20 / "
     "7 7 8 15 15 16 16 21 / 7 8 8 15 16 16 21 21",
     "fix-up of 22"},
    {5, 9, 5000,
     "12 12 10 10 8 8 9 6 6 / 12 13 10 11 8 9 9 6 7 / 13 13 11 11 4 4 2 7 7 / "
     "14 14 15 5 4 3 2 2 1 / 14 15 15 5 5 3 3 1 1",
     "53: 5 x 9 corner exchanged and turned back"},
    {9, 9, 5000,
     "16 16 22 22 12 12 13 14 14 / 16 17 22 23 12 13 13 14 15 / 17 17 23 23 10 10 11 15 15 / "
     "18 18 24 24 10 11 11 5 5 / 18 19 24 25 8 8 4 4 5 / 19 19 25 25 8 9 4 3 3 / "
     "20 20 26 26 9 9 2 2 3 / 20 21 26 27 6 6 7 2 1 / 21 21 27 27 6 7 7 1 1",
     "33: 5 x 9 corner"},
    {9, 9, 6,
     "5 5 5 5 5 5 5 5 5 / 5 5 5 5 5 5 5 5 5 / 5 5 5 5 5 5 5 5 5 / 5 5 5 5 5 5 5 5 5 / 5 5 5 5 5 5 "
     "4 4 5 / 5 5 5 5 5 5 4 3 3 / 5 5 5 5 5 5 2 2 3 / 5 5 5 5 5 5 6 2 1 / 5 5 5 5 5 6 6 1 1",
     "5 x 9 corner at exactly k 6, the least that takes it"},
    {9, 3, 5000, "1 1 2 / 1 2 2 / 3 3 4 / 3 4 4 / 5 5 6 / 5 6 6 / 7 7 7 / 7 8 8 / 8 8 8",
     "33 with m = 3: standard plan"},
    // Finishing: fill, merge, turn.
    {2, 5, 1, "0 0 1 1 1 / 0 1 1 1 1", "k 1: no hit, every number lowered"},
    {2, 3, 1, "0 0 1 / 0 1 1", "k 1 on the smallest board"},
    {5, 5, 1, "0 0 1 1 1 / 0 1 1 1 1 / 0 0 0 0 0 / 0 0 0 0 0 / 0 0 0 0 0",
     "k 1: the filled rows belonged to piece 1"},
    {4, 3, 3, "1 1 2 / 1 2 2 / 1 1 3 / 1 3 3", "merge of 3 into 1"},
    {4, 6, 3, "1 1 2 2 2 2 / 1 2 2 2 2 2 / 1 1 3 3 3 3 / 1 3 3 3 3 3",
     "skipped blocks join the left, then the merge"},
    {6, 6, 7, "1 1 2 6 6 7 / 1 2 2 6 7 7 / 1 1 3 3 3 3 / 1 3 3 3 3 3 / 4 4 5 5 5 5 / 4 5 5 5 5 5",
     "merge after region 2"},
    {5, 5, 2, "1 1 2 2 2 / 1 2 2 2 2 / 1 1 1 1 1 / 1 1 1 1 1 / 1 1 1 1 1", "no merge at k 2"},
    {4, 4, 6, "1 1 5 5 / 1 3 3 5 / 2 3 4 5 / 2 2 4 4", "4 x 4 corner, NextPiece stays 6"},
    {7, 7, 7,
     "2 2 7 7 7 7 7 / 2 7 7 7 7 7 7 / 2 2 2 2 2 2 2 / 2 2 2 2 1 1 1 / 2 2 2 2 1 5 5 / "
     "2 2 3 3 4 5 6 / 2 2 3 4 4 6 6",
     "19-cell corner: 7 merges into the corner piece 2"},
    {10, 4, 8,
     "6 6 6 6 / 6 7 7 7 / 7 7 7 7 / 7 7 7 7 / 7 8 8 8 / 8 8 8 8 / 1 1 5 5 / 1 3 3 5 / "
     "2 3 4 5 / 2 2 4 4",
     "4 x 4 corner: the comparison names v's own piece"},
    {5, 9, 10,
     "5 5 5 5 8 8 9 6 6 / 5 5 5 10 8 9 9 6 7 / 5 5 10 10 4 4 2 7 7 / 5 5 10 3 4 3 2 2 1 / "
     "5 5 10 3 3 3 3 1 1",
     "5 x 9 corner: 5 in two parts after the fill, 10 merges into 5, the corner's 5 joins 3"},
    {7, 9, 12,
     "5 5 5 5 5 5 5 5 5 / 5 5 5 5 5 5 5 5 5 / 5 5 10 10 8 8 9 6 6 / 5 12 10 11 8 9 9 6 7 / "
     "12 12 11 11 4 4 2 7 7 / 12 12 11 3 4 3 2 2 1 / 12 12 11 3 3 3 3 1 1",
     "5 x 9 corner: the corner's 5 of three cells joins 3, the smallest piece it touches"},
    {7, 9, 16,
     "16 16 16 16 16 16 16 16 16 / 16 16 16 16 16 16 16 16 16 / 12 12 10 10 8 8 9 6 6 / "
     "12 13 10 11 8 9 9 6 7 / 13 13 11 11 4 4 2 7 7 / 14 14 15 5 4 3 2 2 1 / "
     "14 15 15 5 5 3 3 1 1",
     "5 x 9 corner: a merge makes a rectangle"},
    {3, 3, 5000, "1 1 1 / 1 2 2 / 2 2 2", "F = 2: pieces of four and five cells"},
};

TEST(BuildPartitionTest, WorkedBoards) {
  for (const BoardCase& c : kBoards) {
    // Names the case in each failure, as the loop continues after a failed EXPECT.
    SCOPED_TRACE(testing::Message()
                 << "n " << c.n << ", m " << c.m << ", k " << c.k << " (" << c.why << ")");
    BuildPartition(c.m, c.n, c.k);
    // BoardText returns a std::string, so this compares characters, not pointers.
    EXPECT_EQ(BoardText(c.m, c.n), c.board);
    EXPECT_TRUE(OutsideIsEmpty(c.m, c.n));
  }
}

TEST(BuildPartitionTest, LimitBelowOneGivesAnEmptyBoard) {
  // With NextPiece still 1, the merge test 1 - 1 > k is false for 0 but true for the negative
  // limits. The merge then finds no hit on an all-zero board and lowers nothing.
  for (int k : {0, -1, -2, INT_MIN}) {
    // One entry must spell out std::pair, because bare braces alone give no type to deduce.
    for (auto [n, m] : {std::pair{2, 3}, {2, 5}, {5, 4}, {4, 4}, {7, 7}, {9, 9}, {100, 100}}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", m " << m << ", k " << k);
      BuildPartition(m, n, k);
      // Scans the whole grid, not just the board; the first non-zero cell ends the test.
      for (int c = 1; c <= GridSize; ++c) {
        for (int r = 1; r <= GridSize; ++r)
          ASSERT_EQ(PieceGrid.at(c, r), 0);
      }
    }
  }
}

// The largest board fills every cell, so anything the next run failed to clear would show around
// the smallest one.
TEST(BuildPartitionTest, NothingOfTheLastRunSurvives) {
  BuildPartition(100, 100, 5000);
  BuildPartition(3, 2, 5000);
  EXPECT_EQ(BoardText(3, 2), "1 1 2 / 1 2 2");
  EXPECT_TRUE(OutsideIsEmpty(3, 2));
}

TEST(PlaceBlockTest, TheLimitLooksAtTheFirstPieceOnly) {
  using partition_run::PartitionRun;
  // The PartitionRun constructor only binds the grid and leaves its old cells in place.
  PieceGrid = PieceBoard{};
  PartitionRun run(PieceGrid, 6, 4, 7);
  // Exactly at the limit: 7 <= 7 lets the block through, and its second piece takes 8, one over.
  // That single excess is what the merge later removes.
  run.NextPiece = 7;
  run.PlaceBlock(1, 1, false);
  EXPECT_EQ(run.NextPiece, 9);
  EXPECT_EQ(BoardText(3, 2), "7 7 8 / 7 8 8");

  run.PlaceBlock(4, 1, true);  // NextPiece is now k + 2: nothing is written
  EXPECT_EQ(run.NextPiece, 9);
  EXPECT_EQ(BoardText(6, 3), "7 7 8 0 0 0 / 7 8 8 0 0 0 / 0 0 0 0 0 0");

  // A new run restarts NextPiece but keeps the block already on the shared grid.
  PartitionRun tall(PieceGrid, 6, 4, 7);
  tall.NextPiece = 8;  // k + 1
  tall.PlaceBlock(4, 1, true);
  EXPECT_EQ(tall.NextPiece, 8);
  // Numbers already on the board play no part: 3 is within the limit, so the tall block is laid
  // beside 7 and 8, with 4 filling its bottom row.
  tall.NextPiece = 3;
  tall.PlaceBlock(4, 1, true);
  EXPECT_EQ(BoardText(6, 3), "7 7 8 3 3 0 / 7 8 8 3 4 0 / 0 0 0 4 4 0");
}

}  // namespace
}  // namespace quembly
