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
      {0, 0, "row 1, column 1: piece 1, 3 cells"},
      {19, 19, "row 1, column 1: piece 1, 3 cells"},
      {20, 0, "row 1, column 2: piece 1, 3 cells"},  // a line belongs to the cell after it
      {45, 25, "row 2, column 3: piece 2, 2 cells"},
      {60, 40, "row 2, column 3: piece 2, 2 cells"},  // the last pixel column and row
      {25, 30, "row 2, column 2: empty"},
      {61, 10, ""},
      {10, 41, ""},
      {-1, 0, ""},
  };
  for (const auto& c : cases) {
    const std::optional<BoardCell> cell = CellAt({3, 2, 20}, c.x, c.y);
    EXPECT_EQ(cell ? CellTip(board, 3, 2, *cell) : "", c.tip) << c.x << ", " << c.y;
  }
  EXPECT_FALSE(CellAt({3, 2, 0}, 0, 0));  // a picture too small for cells
}

// A piece's size counts its cells on the board alone, not those of the grid beyond it.
TEST(CellTipTest, ThePieceSizeIsCountedOnTheBoard) {
  PieceBoard board = BoardOfRows({{1, 1, 1}, {2, 2, 1}});
  board.at(4, 1) = 1;  // left from a larger board
  EXPECT_EQ(CellTip(board, 3, 2, {1, 1}), "row 1, column 1: piece 1, 4 cells");
  board.at(1, 1) = 3;
  EXPECT_EQ(CellTip(board, 3, 2, {1, 1}), "row 1, column 1: piece 3, 1 cell");
}

// A whole row, and a whole piece by its runs of cells, for a board too large to walk cell by
// cell.
TEST(CellTipTest, ARowAndAPieceAreSaidWhole) {
  const PieceBoard board = BoardOfRows({{1, 1, 2, 2}, {1, 3, 0, 2}, {3, 3, 3, 2}});
  EXPECT_EQ(RowWords(board, 4, 3, 2), "row 2 of 3: 1 3 0 2");
  const struct {
    BoardCell cell;
    const char* words;
  } cases[] = {
      {{1, 1}, "piece 1, 3 cells: row 1, columns 1 to 2; row 2, column 1"},
      {{4, 3}, "piece 2, 4 cells: row 1, columns 3 to 4; row 2, column 4; row 3, column 4"},
      {{2, 3}, "piece 3, 4 cells: row 2, column 2; row 3, columns 1 to 3"},
      {{3, 2}, "row 2, column 3: empty"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PieceWords(board, 4, 3, c.cell), c.words) << c.words;
}

// The cursor's keys on a board of 5 columns and 4 rows.
TEST(StepCellTest, EachKeyLeadsWhereAUserExpectsAndStaysOnTheBoard) {
  const struct {
    BoardCell from;
    CellStep step;
    BoardCell to;
  } cases[] = {
      {{2, 2}, CellStep::kRight, {3, 2}},     {{2, 2}, CellStep::kLeft, {1, 2}},
      {{2, 2}, CellStep::kDown, {2, 3}},      {{2, 2}, CellStep::kUp, {2, 1}},
      {{1, 2}, CellStep::kLeft, {1, 2}},      {{5, 2}, CellStep::kRight, {5, 2}},
      {{2, 1}, CellStep::kUp, {2, 1}},        {{2, 4}, CellStep::kDown, {2, 4}},
      {{3, 3}, CellStep::kRowStart, {1, 3}},  {{3, 3}, CellStep::kRowEnd, {5, 3}},
      {{3, 3}, CellStep::kColumnTop, {3, 1}}, {{3, 3}, CellStep::kColumnBottom, {3, 4}},
      {{3, 3}, CellStep::kFirst, {1, 1}},     {{3, 3}, CellStep::kLast, {5, 4}},
      {{9, 9}, CellStep::kLeft, {4, 4}},  // a cursor from a larger board comes onto this one
  };
  for (const auto& c : cases) {
    const BoardCell to = StepCell(c.from, c.step, 5, 4);
    EXPECT_EQ(to, c.to) << c.from.column << "," << c.from.row << " step "
                        << static_cast<int>(c.step) << " gave " << to.column << "," << to.row;
  }
  EXPECT_EQ(CellOnBoard({100, 100}, 3, 2), (BoardCell{3, 2}));
  EXPECT_EQ(CellOnBoard({0, 0}, 3, 2), (BoardCell{1, 1}));
}

// The cursor's box is the cell with its four lines: the pixels CellAt gives back that cell for.
TEST(CellPixelsTest, TheBoxIsTheCellWithItsLines) {
  const BoardGeometry board{3, 2, 20};
  const CellBox box = CellPixels(board, {2, 2});
  EXPECT_EQ(box.x, 20);
  EXPECT_EQ(box.y, 20);
  EXPECT_EQ(box.width, 21);
  EXPECT_EQ(box.height, 21);
  EXPECT_EQ(CellAt(board, box.x, box.y), (BoardCell{2, 2}));
  EXPECT_EQ(CellAt(board, box.x + box.width - 2, box.y + box.height - 2), (BoardCell{2, 2}));
}

}  // namespace
}  // namespace quembly
