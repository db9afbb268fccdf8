#include "app/PartitionDrawing.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quembly {
namespace {

// The drawing is a union of black marks on white: a line along the bottom of cell (i, j) covers
// pixels (i-1)*a to i*a of pixel row j*a; a line along its right side covers pixel rows (j-1)*a
// to j*a of pixel column i*a; an empty cell covers its a by a square, right and bottom edges
// left out. Every pixel row of a board row therefore looks the same except the first, which
// also holds the lines along the tops of the row's cells.
// So each board row is drawn once as one pixel row and copied, and no pixel is written twice.

// What one board row needs: for each column, whether its cell is empty and whether a line runs
// along its right side (never for the last column).
struct RowMarks {
  std::vector<char> empty, right;
};

void ReadRow(const PieceBoard& grid, std::int32_t m, std::int32_t j, RowMarks& marks) {
  for (std::int32_t i = 1; i <= m; ++i) {
    const std::int32_t cell = grid.at(i, j);
    marks.empty[i] = cell == 0;
    marks.right[i] = i < m && cell != grid.at(i + 1, j);
  }
}

// An inner pixel row of board row j: each cell's square black if empty, else white with a black
// first pixel where the cell on its left has a line along its right side.
void DrawInnerRow(const RowMarks& marks, std::int32_t m, std::int32_t a, Color* row) {
  for (std::int32_t i = 1; i <= m; ++i) {
    Color* cell = row + (i - 1) * a;
    const Color body = marks.empty[i] ? kBlack : kWhite;
    cell[0] = marks.empty[i] || marks.right[i - 1] ? kBlack : body;
    std::fill(cell + 1, cell + a, body);
  }
  row[m * a] = kWhite;
}

// The first pixel row of board row j >= 2 on top of its inner row: the line along the top of
// every cell that differs from the cell above, both end pixels included. The bottom ends of the
// side lines of the row above need no pixel of their own: where no side line goes on below, the
// cells on either side differ from one of the cells above them, so a top line covers the end.
void DrawTopLines(const PieceBoard& grid, std::int32_t m, std::int32_t j, std::int32_t a,
                  Color* row) {
  for (std::int32_t i = 1; i <= m; ++i) {
    Color* cell = row + (i - 1) * a;
    if (grid.at(i, j - 1) != grid.at(i, j)) std::fill(cell, cell + a + 1, kBlack);
  }
}

// The last pixel row: white but for the bottom ends of the side lines of board row n.
void DrawBottomRow(const RowMarks& last, std::int32_t m, std::int32_t a, Color* row) {
  std::fill(row, row + m * a + 1, kWhite);
  for (std::int32_t i = 1; i < m; ++i) {
    if (last.right[i]) row[i * a] = kBlack;
  }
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
  RowMarks marks{std::vector<char>(m + 1), std::vector<char>(m + 1)};
  for (std::int32_t j = 1; j <= n; ++j) {
    ReadRow(grid, m, j, marks);
    const std::int32_t top = (j - 1) * a;
    Color* const first = bitmap.Row(top);
    DrawInnerRow(marks, m, a, first);
    for (std::int32_t y = top + 1; y < top + a; ++y)
      std::memcpy(bitmap.Row(y), first, rowBytes);
    if (j > 1) DrawTopLines(grid, m, j, a, first);
  }
  DrawBottomRow(marks, m, a, bitmap.Row(n * a));
}

}  // namespace quembly
