// The board picture: square cells as large as the picture allows, a black line along every
// side between two cells of different pieces, and every empty cell (number 0) filled black.
#pragma once

#include <cstdint>

#include "partition/PieceBoard.h"
#include "platform/Bitmap.h"

namespace quembly {

// A board as drawn: m columns and n rows of square cells, `cellSize` pixels from one line to the
// next.
struct BoardGeometry {
  std::int32_t m = 0;
  std::int32_t n = 0;
  std::int32_t cellSize = 0;
};

// The side of one cell, in pixels, for a picture of `width` by `height` pixels.
[[nodiscard]] std::int32_t CellSize(std::int32_t m, std::int32_t n, std::int32_t width,
                                    std::int32_t height);

// Redraws `bitmap` from scratch as the board of m columns and n rows of `grid` for a picture of
// `width` by `height` pixels; the bitmap becomes a*m + 1 by a*n + 1 pixels for cell size a.
// Expects m >= 1 and n >= 1 and a white brush, which it leaves white.
void DrawBoard(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
               std::int32_t height, Bitmap& bitmap);

// Pixel row `y` of the bitmap that DrawBoard draws for `board`, into `row` (a*m + 1 pixels), made
// from the board alone. Expects a cell size of 1 or more.
void DrawBoardRow(const PieceBoard& grid, BoardGeometry board, std::int32_t y, Color* row);

}  // namespace quembly
