#include "picture/BoardPicture.h"

#include <algorithm>

#include "picture/PartitionDrawing.h"
#include "picture/PieceColours.h"
#include "picture/PieceLabels.h"

namespace quembly {
namespace {

// A black line along the four edges of the drawing, which are the board's outer sides; the
// brush is left as it was.
void DrawOutline(Bitmap& drawing) {
  const int width = drawing.Width(), height = drawing.Height();
  const Color brush = drawing.BrushColor();
  drawing.SetBrushColor(kBlack);
  drawing.FillRect(0, 0, width, 1);
  drawing.FillRect(0, height - 1, width, height);
  drawing.FillRect(0, 0, 1, height);
  drawing.FillRect(width - 1, 0, width, height);
  drawing.SetBrushColor(brush);
}

}  // namespace

void DrawBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                      std::int32_t height, PictureOptions options, Bitmap& drawing,
                      std::vector<PieceLabel>& labels) {
  DrawBoard(grid, m, n, width, height, drawing);
  const BoardGeometry board{m, n, CellSize(m, n, width, height)};
  if (options.colours) DrawColours(grid, board, PieceColours(grid, m, n), drawing);
  if (options.outline) DrawOutline(drawing);
  labels.clear();
  if (options.numbers) labels = PieceLabels(grid, board);
}

BoardPictureRows::BoardPictureRows(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                   std::int32_t width, std::int32_t height, PictureOptions options)
    : grid_(grid), board_{m, n, CellSize(m, n, width, height)}, options_(options) {
  if (board_.cellSize < 1) return;
  width_ = board_.cellSize * m + 1;
  height_ = board_.cellSize * n + 1;
  if (options.colours) colours_ = PieceColours(grid, m, n);
  row_.resize(static_cast<std::size_t>(width_));
}

const Color* BoardPictureRows::Row(int y) {
  Color* row = row_.data();
  DrawBoardRow(grid_, board_, y, row);
  if (options_.colours) ColourRow(grid_, board_, colours_, y, row);
  if (options_.outline) {
    if (y == 0 || y == height_ - 1) {
      std::fill(row_.begin(), row_.end(), kBlack);
    } else {
      row[0] = row[width_ - 1] = kBlack;
    }
  }
  return row;
}

}  // namespace quembly
