#include "picture/BoardCell.h"

#include <gtest/gtest.h>

#include "testing/BoardText.h"

namespace quembly {
namespace {

TEST(CellTipTest, NamesTheCellUnderThePointerAndItsPiece) {
  const PieceBoard board = BoardOfRows({{1, 1, 2}, {1, 0, 2}});
  const struct {
    int x, y;
    const char* tip;  // "" for off the board
  } cases[] = {
      {0, 0, "row 1, column 1: piece 1"},
      {19, 19, "row 1, column 1: piece 1"},
      {20, 0, "row 1, column 2: piece 1"},  // a line belongs to the cell after it
      {45, 25, "row 2, column 3: piece 2"},
      {60, 40, "row 2, column 3: piece 2"},  // the last pixel column and row
      {25, 30, "row 2, column 2: empty"},
      {61, 10, ""},
      {10, 41, ""},
      {-1, 0, ""},
  };
  for (const auto& c : cases) {
    const std::optional<BoardCell> cell = CellAt({3, 2, 20}, c.x, c.y);
    EXPECT_EQ(cell ? CellTip(board, *cell) : "", c.tip) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(CellAt({3, 2, 0}, 0, 0));  // a picture too small for cells
}

}  // namespace
}  // namespace quembly
