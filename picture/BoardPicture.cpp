#include "picture/BoardPicture.h"

#include "picture/PartitionDrawing.h"
#include "picture/PieceColours.h"
#include "picture/PieceLabels.h"

namespace quembly {

void DrawBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                      std::int32_t height, PictureOptions options, Bitmap& drawing,
                      std::vector<PieceLabel>& labels) {
  DrawBoard(grid, m, n, width, height, drawing);
  const BoardGeometry board{m, n, CellSize(m, n, width, height)};
  if (options.colours) DrawColours(grid, board, PieceColours(grid, m, n), drawing);
  labels.clear();
  if (options.numbers) labels = PieceLabels(grid, board);
}

}  // namespace quembly
