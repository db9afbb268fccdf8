/*
 * Draws the board without piece numbers, recolours the marked cells' pixels in that bitmap, then
 * encodes it as PNG, SVG or PDF. With no cell marked it hands everything to PlainPicture and draws
 * nothing itself. Marking comes after drawing, because lines are told from filling by their
 * colour.
 */
#include "picture/MarkedPicture.h"

#include <algorithm>

#include "picture/PartitionDrawing.h"
#include "picture/PictureShapes.h"
#include "picture/PlainPicture.h"
#include "picture/PngFile.h"

namespace quembly {

void MarkCells(Bitmap& drawing, BoardGeometry board, const std::vector<BoardCell>& cells) {
  for (const BoardCell& cell : cells) {
    const CellBox box = CellPixels(board, cell);
    // Cut to the drawing, since a box may reach past its edges.
    for (std::int32_t y = std::max(0, box.y); y < std::min(drawing.Height(), box.y + box.height);
         ++y) {
      Color* row = drawing.Row(y);
      for (std::int32_t x = std::max(0, box.x); x < std::min(drawing.Width(), box.x + box.width);
           ++x) {
        // Black alone tells a line, so a cell filled black stays black.
        if (row[x] != kBlack) row[x] = kMarkColour;
      }
    }
  }
}

std::optional<std::string> MarkedPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                         std::int32_t width, std::int32_t height,
                                         PictureOptions options,
                                         const std::vector<BoardCell>& marked,
                                         PictureFormat format) {
  options.numbers = false;
  if (marked.empty()) return PlainPicture(grid, m, n, width, height, options, format);
  Bitmap drawing;
  std::vector<PieceLabel> labels;
  DrawBoardPicture(grid, m, n, width, height, options, drawing, labels);
  MarkCells(drawing, {m, n, CellSize(m, n, width, height)}, marked);
  if (format == PictureFormat::Png) return IndexedPng(drawing, kDotsPerMeter);
  const ShapeList shapes = BitmapShapes(drawing);
  // SvgShapes leaves the root element open for text to follow.
  return format == PictureFormat::Svg ? SvgShapes(shapes) + "</svg>\n" : ShapesPdf(shapes);
}

}  // namespace quembly
