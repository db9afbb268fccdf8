#include "picture/BoardPicture.h"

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

}  // namespace quembly
