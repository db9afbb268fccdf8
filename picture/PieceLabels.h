// Where each piece's number is written on the picture, for matching it against the answer file.
// Knows no toolkit: the letters themselves are drawn by the picture's painter.
#pragma once

#include <cstdint>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/PartitionDrawing.h"

namespace quembly {

// The smallest cell, in pixels, that holds a legible digit; below it no number is shown.
inline constexpr std::int32_t kSmallestNumberedCell = 10;

// Where a piece's number goes: the pixels inside the lines of its longest run of cells in one
// row (the first such run, top to bottom and left to right), to be centred in.
struct PieceLabel {
  std::int32_t number = 0;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// One label for every piece of `board`, in the order of their runs; none when its cells are
// smaller than kSmallestNumberedCell.
[[nodiscard]] std::vector<PieceLabel> PieceLabels(const PieceBoard& grid, BoardGeometry board);

}  // namespace quembly
