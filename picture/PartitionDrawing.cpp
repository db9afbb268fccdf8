#include "picture/PartitionDrawing.h"

#include <algorithm>
#include <cstring>

namespace quembly {
namespace {

// The drawing is a union of black marks on white: a line along the bottom of cell (i, j) covers
// pixels (i-1)*a to i*a of pixel row j*a; a line along its right side covers pixel rows (j-1)*a
// to j*a of pixel column i*a; an empty cell covers its a by a square, right and bottom edges
// left out. Every pixel row of a board row therefore looks the same except the first, which
// also holds the lines along the tops of the row's cells.
// So each board row is drawn once as one pixel row and copied.

// White is every bit set, so white runs are set by memset, the fastest fill there is.
static_assert(kWhite == 0xFFFFFFFF);
void FillWhite(Color* from, Color* to) {
  std::memset(from, 0xFF, static_cast<std::size_t>(to - from) * sizeof(Color));
}

// Black pixels four at a time: the runs are short (a cell, or a few), too short for a call to
// pay and too varied for the compiler to unroll.
void FillBlack(Color* from, Color* to) {
  static constexpr Color kFour[4] = {kBlack, kBlack, kBlack, kBlack};
  for (; to - from >= 4; from += 4)
    std::memcpy(from, kFour, sizeof kFour);
  for (; from < to; ++from)
    *from = kBlack;
}

// An inner pixel row of a board row: white, a black first pixel in every cell whose left
// neighbour holds another number (chosen, not branched to: neighbours differ too irregularly
// for a branch to be guessed right), and each empty cell's square black.
void DrawInnerRow(const PieceBoard& grid, std::int32_t m, std::int32_t j, std::int32_t a,
                  Color* row) {
  FillWhite(row + 1, row + m * a + 1);
  row[0] = grid.at(1, j) == 0 ? kBlack : kWhite;
  for (std::int32_t i = 2; i <= m; ++i) {
    const std::int32_t cell = grid.at(i, j);
    row[(i - 1) * a] = cell != grid.at(i - 1, j) || cell == 0 ? kBlack : kWhite;
  }
  for (std::int32_t i = 1; i <= m; ++i) {
    if (grid.at(i, j) == 0) FillBlack(row + (i - 1) * a, row + i * a);
  }
}

// The first pixel row of a board row below another, on top of its inner row: the line along
// the top of every cell that differs from the cell above, both end pixels included, drawn as
// one run for neighbouring cells. The bottom ends of the side lines of the row above need no
// pixel of their own: where no side line goes on below, the cells on either side differ from
// one of the cells above them, so a top line covers the end.
void DrawTopLines(const PieceBoard& grid, std::int32_t m, std::int32_t j, std::int32_t a,
                  Color* row) {
  const auto lineOnTop = [&](std::int32_t i) { return grid.at(i, j - 1) != grid.at(i, j); };
  for (std::int32_t i = 1; i <= m; ++i) {
    if (!lineOnTop(i)) continue;
    const std::int32_t first = i;
    while (i < m && lineOnTop(i + 1))
      ++i;
    FillBlack(row + (first - 1) * a, row + i * a + 1);
  }
}

// The last pixel row: white but for the bottom ends of the side lines of the last board row.
void DrawBottomRow(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t a,
                   Color* row) {
  FillWhite(row, row + m * a + 1);
  for (std::int32_t i = 1; i < m; ++i)
    row[i * a] = grid.at(i, n) != grid.at(i + 1, n) ? kBlack : kWhite;
}

// A picture too small for the board: one pixel, where every line would meet, black when any two
// neighbouring cells differ.
void DrawOnePixel(const PieceBoard& grid, std::int32_t m, std::int32_t n, Bitmap& bitmap) {
  bool anyLine = false;
  for (std::int32_t i = 1; i <= m && !anyLine; ++i) {
    for (std::int32_t j = 1; j <= n && !anyLine; ++j) {
      anyLine = (j < n && grid.at(i, j) != grid.at(i, j + 1)) ||
                (i < m && grid.at(i, j) != grid.at(i + 1, j));
    }
  }
  bitmap.SetSizeForRedraw(1, 1);
  bitmap.Row(0)[0] = anyLine ? kBlack : kWhite;
}

}  // namespace

std::int32_t CellSize(std::int32_t m, std::int32_t n, std::int32_t width, std::int32_t height) {
  return std::min(height / n, width / m);
}

void DrawBoard(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
               std::int32_t height, Bitmap& bitmap) {
  const std::int32_t a = CellSize(m, n, width, height);
  if (a < 0) return bitmap.SetSizeForRedraw(0, 0);
  if (a == 0) return DrawOnePixel(grid, m, n, bitmap);

  const std::int32_t pixelsWide = a * m + 1;
  bitmap.SetSizeForRedraw(pixelsWide, a * n + 1);
  const std::size_t rowBytes = static_cast<std::size_t>(pixelsWide) * sizeof(Color);
  for (std::int32_t j = 1; j <= n; ++j) {
    const std::int32_t top = (j - 1) * a;
    Color* const first = bitmap.Row(top);
    DrawInnerRow(grid, m, j, a, first);
    for (std::int32_t y = top + 1; y < top + a; ++y)
      std::memcpy(bitmap.Row(y), first, rowBytes);
    if (j > 1) DrawTopLines(grid, m, j, a, first);
  }
  DrawBottomRow(grid, m, n, a, bitmap.Row(n * a));
}

void DrawBoardRow(const PieceBoard& grid, BoardGeometry board, std::int32_t y, Color* row) {
  const auto [m, n, a] = board;
  const std::int32_t j = y / a + 1;
  if (j > n) return DrawBottomRow(grid, m, n, a, row);
  DrawInnerRow(grid, m, j, a, row);
  if (j > 1 && y % a == 0) DrawTopLines(grid, m, j, a, row);
}

}  // namespace quembly
