// The board of piece numbers as a value: a grid of GridSize by GridSize cells, addressed by
// column and then row, both from 1. A cell holds the number of the piece covering it, 0 for an
// empty cell. The generator builds one; the drawing, the test files and the checks read it.
#pragma once

#include <cassert>
#include <cstdint>

namespace quembly {

// The largest number of columns and of rows a board may have.
constexpr int GridSize = 100;

// The piece numbers of every cell of the grid, the board and the unused rest alike.
struct PieceBoard {
  std::int32_t cells[GridSize][GridSize] = {};

  // The cell of `column` and `row`, each from 1 to GridSize (checked in debug builds).
  std::int32_t& at(int column, int row) {
    assert(column >= 1 && column <= GridSize && row >= 1 && row <= GridSize);
    return cells[column - 1][row - 1];
  }
  std::int32_t at(int column, int row) const {
    assert(column >= 1 && column <= GridSize && row >= 1 && row <= GridSize);
    return cells[column - 1][row - 1];
  }
};

// The largest number in columns 1..m and rows 1..n of `board`, or 0 when none is positive: the
// number of pieces the case reports.
[[nodiscard]] std::int32_t LargestPiece(const PieceBoard& board, std::int32_t m, std::int32_t n);

}  // namespace quembly
