/*
 * Maps pixels of the drawn board to cells and back, moves a cell cursor, and puts a cell, a row or
 * a piece into words. Cells count from 1, and the grid is indexed column first. The wording
 * functions read the grid at the cell or row given without checking it, so it must already lie on
 * the board; CellOnBoard brings a stray one back.
 */
#include "picture/BoardCell.h"

#include <algorithm>

namespace quembly {

std::optional<BoardCell> CellAt(BoardGeometry board, std::int32_t x, std::int32_t y) {
  const auto [m, n, a] = board;
  // The far edges count as on the board, since the drawing ends with one more line after the last
  // cell. With 3 columns of 20 pixels, x = 60 passes, and 60 / 20 + 1 = 4 is cut back to column 3.
  // The test of a also guards the divisions.
  if (a <= 0 || x < 0 || y < 0 || x > m * a || y > n * a) return std::nullopt;
  return BoardCell{std::min(x / a + 1, m), std::min(y / a + 1, n)};
}

std::string CellTip(const PieceBoard& grid, std::int32_t m, std::int32_t n, BoardCell cell) {
  std::string tip = "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column);
  const std::int32_t piece = grid.at(cell.column, cell.row);
  if (piece == 0) return tip + ": empty";
  int size = 0;
  for (int column = 1; column <= m; ++column) {
    for (int row = 1; row <= n; ++row)
      size += grid.at(column, row) == piece ? 1 : 0;
  }
  return tip + ": piece " + std::to_string(piece) + ", " + std::to_string(size) +
         (size == 1 ? " cell" : " cells");
}

std::string RowWords(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t row) {
  std::string words = "row " + std::to_string(row) + " of " + std::to_string(n) + ":";
  for (int column = 1; column <= m; ++column)
    words += " " + std::to_string(grid.at(column, row));
  return words;
}

std::string PieceWords(const PieceBoard& grid, std::int32_t m, std::int32_t n, BoardCell cell) {
  const std::int32_t piece = grid.at(cell.column, cell.row);
  if (piece == 0) return CellTip(grid, m, n, cell);
  std::string rows;
  int size = 0;
  for (int row = 1; row <= n; ++row) {
    // Each row's cells of the piece as runs of columns: "columns 3 to 4", "column 7".
    for (int column = 1; column <= m; ++column) {
      if (grid.at(column, row) != piece) continue;
      int last = column;
      while (last < m && grid.at(last + 1, row) == piece)
        ++last;
      size += last - column + 1;
      rows +=
          (rows.empty() ? ": " : "; ") + std::string("row ") + std::to_string(row) +
          (last == column ? ", column " + std::to_string(column)
                          : ", columns " + std::to_string(column) + " to " + std::to_string(last));
      // The loop's own increment then steps past the run, so its cells are counted once.
      column = last;
    }
  }
  return "piece " + std::to_string(piece) + ", " + std::to_string(size) +
         (size == 1 ? " cell" : " cells") + rows;
}

BoardCell StepCell(BoardCell from, CellStep step, std::int32_t m, std::int32_t n) {
  // Clamping before the step makes a stray cursor move from the edge: on 5 by 4, left from (9, 9)
  // passes through (5, 4) to (4, 4).
  BoardCell to = CellOnBoard(from, m, n);
  switch (step) {
    case CellStep::kLeft:
      --to.column;
      break;
    case CellStep::kRight:
      ++to.column;
      break;
    case CellStep::kUp:
      --to.row;
      break;
    case CellStep::kDown:
      ++to.row;
      break;
    case CellStep::kRowStart:
      to.column = 1;
      break;
    case CellStep::kRowEnd:
      to.column = m;
      break;
    case CellStep::kColumnTop:
      to.row = 1;
      break;
    case CellStep::kColumnBottom:
      to.row = n;
      break;
    case CellStep::kFirst:
      to = {1, 1};
      break;
    case CellStep::kLast:
      to = {m, n};
      break;
  }
  return CellOnBoard(to, m, n);
}

BoardCell CellOnBoard(BoardCell cell, std::int32_t m, std::int32_t n) {
  // std::clamp needs its low bound not above its high one, so a size below 1 counts as 1.
  return {std::clamp(cell.column, 1, std::max(m, 1)), std::clamp(cell.row, 1, std::max(n, 1))};
}

CellBox CellPixels(BoardGeometry board, BoardCell cell) {
  const std::int32_t a = board.cellSize;
  // A cell's lines are its own on all four sides: the cursor covers them.
  return {(cell.column - 1) * a, (cell.row - 1) * a, a + 1, a + 1};
}

}  // namespace quembly
