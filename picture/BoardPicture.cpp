/*
 * Makes the board's picture in two ways that must agree to the pixel: DrawBoardPicture paints a
 * whole bitmap, while BoardPictureRows paints single pixel rows into one buffer that it reuses.
 * Both lay down the board, then the colours, then the outline, so a change to one needs the same
 * change in the other. BoardShapes walks the rows and hands each run of equal ones to a
 * RectGatherer; BoardPictureShapes turns to the bitmap when that gives nothing. Number labels are
 * returned apart, not painted here.
 */
#include "picture/BoardPicture.h"

#include <algorithm>
#include <utility>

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
  // The last two arguments are the right and bottom ends of the rectangle, not its width and
  // height.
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
  // Comes after the colours so that they cannot paint over the outline.
  if (options.outline) DrawOutline(drawing);
  labels = BoardPictureLabels(grid, m, n, width, height, options);
}

std::vector<PieceLabel> BoardPictureLabels(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                           std::int32_t width, std::int32_t height,
                                           PictureOptions options) {
  if (!options.numbers) return {};
  return PieceLabels(grid, BoardGeometry{m, n, CellSize(m, n, width, height)});
}

std::optional<ShapeList> BoardShapes(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                     std::int32_t width, std::int32_t height,
                                     PictureOptions options) {
  BoardPictureRows rows(grid, m, n, width, height, options);
  if (rows.Width() == 0) return std::nullopt;
  // Some 0.95 rectangles a cell, 1.6 coloured, on every board: room made for all at once spares
  // the copies of a growing list, and the room not used is never touched.
  const auto cells = static_cast<std::size_t>(m) * static_cast<std::size_t>(n) +
                     static_cast<std::size_t>(m) + static_cast<std::size_t>(n);
  RectGatherer gatherer(rows.Width(), 2 * cells);
  // Each turn draws one row and counts it for its whole run, then skips the run. RowsLike gives at
  // least 1, so y moves on every time.
  for (int y = 0; y < rows.Height();) {
    const int alike = rows.RowsLike(y);
    gatherer.AddRows(rows.Row(y), alike);
    y += alike;
  }
  return ShapeList{rows.Width(), rows.Height(), gatherer.Take()};
}

ShapeList BoardPictureShapes(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                             std::int32_t width, std::int32_t height, PictureOptions options) {
  if (std::optional<ShapeList> shapes = BoardShapes(grid, m, n, width, height, options))
    return std::move(*shapes);
  Bitmap drawing;
  std::vector<PieceLabel> labels;
  DrawBoardPicture(grid, m, n, width, height, options, drawing, labels);
  return BitmapShapes(drawing);
}

// Keeps a reference to the grid and works out the colours once, so the grid must outlive this
// object and stay unchanged while rows are read.
BoardPictureRows::BoardPictureRows(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                   std::int32_t width, std::int32_t height, PictureOptions options)
    : grid_(grid), board_{m, n, CellSize(m, n, width, height)}, options_(options) {
  // Leaves both sizes 0 and row_ empty, so Row must not be called then; BoardShapes checks Width
  // first.
  if (board_.cellSize < 1) return;
  // The extra pixel is the closing line after the last cell: 3 columns of 20 pixels make 61.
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

int BoardPictureRows::RowsLike(int y) const {
  const int a = board_.cellSize;
  if (y >= board_.n * a) return 1;  // the bottom line
  // A band's first row holds the tops of its cells, and the outline's top the board's first.
  const bool lineRow = y % a == 0 && (y > 0 || options_.outline);
  // With a = 20 and no outline, y = 0 gives 20, y = 20 gives 1 and y = 21 gives 19. An outline
  // makes row 0 differ from those below it, so y = 0 then gives 1 and y = 1 gives 19.
  return lineRow ? 1 : a - y % a;
}

}  // namespace quembly
