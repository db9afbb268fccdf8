#include "picture/BoardCell.h"

#include <algorithm>

namespace quembly {

std::optional<BoardCell> CellAt(BoardGeometry board, std::int32_t x, std::int32_t y) {
  const auto [m, n, a] = board;
  if (a <= 0 || x < 0 || y < 0 || x > m * a || y > n * a) return std::nullopt;
  return BoardCell{std::min(x / a + 1, m), std::min(y / a + 1, n)};
}

std::string CellTip(const PieceBoard& grid, BoardCell cell) {
  const std::int32_t piece = grid.at(cell.column, cell.row);
  return "row " + std::to_string(cell.row) + ", column " + std::to_string(cell.column) + ": " +
         (piece == 0 ? std::string("empty") : "piece " + std::to_string(piece));
}

}  // namespace quembly
