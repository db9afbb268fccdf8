#include "app/PartitionDrawing.h"

#include <algorithm>

namespace quembly {

std::int32_t CellSize(std::int32_t m, std::int32_t n, std::int32_t width, std::int32_t height) {
  return std::min(height / n, width / m);
}

void DrawBoard(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
               std::int32_t height, Bitmap& bitmap) {
  const std::int32_t a = CellSize(m, n, width, height);

  // Emptying the bitmap first means that no pixel of the old drawing survives.
  bitmap.SetWidth(0);
  bitmap.SetHeight(0);
  bitmap.SetWidth(a * m + 1);
  bitmap.SetHeight(a * n + 1);

  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j < n; ++j) {
      if (grid.at(i, j) != grid.at(i, j + 1)) {
        bitmap.MoveTo((i - 1) * a, j * a);
        bitmap.LineTo(i * a + 1, j * a);
      }
    }
  }
  for (std::int32_t i = 1; i < m; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) {
      if (grid.at(i, j) != grid.at(i + 1, j)) {
        bitmap.MoveTo(i * a, (j - 1) * a);
        bitmap.LineTo(i * a, j * a + 1);
      }
    }
  }

  bitmap.SetBrushColor(kBlack);
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) {
      if (grid.at(i, j) == 0) bitmap.FillRect((i - 1) * a, (j - 1) * a, i * a, j * a);
    }
  }
  bitmap.SetBrushColor(kWhite);
}

}  // namespace quembly
