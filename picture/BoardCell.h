// The cell under a point of the picture, and what the picture's tooltip says of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "partition/PieceGrid.h"
#include "picture/PartitionDrawing.h"

namespace quembly {

// A cell of the board, both from 1.
struct BoardCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// The cell under pixel (x, y) of the drawing of `board`, or nothing off the board.
[[nodiscard]] std::optional<BoardCell> CellAt(BoardGeometry board, std::int32_t x, std::int32_t y);

// What the picture's tooltip says of a cell: "row 3, column 7: piece 12", or "...: empty".
[[nodiscard]] std::string CellTip(const PieceBoard& grid, BoardCell cell);

}  // namespace quembly
