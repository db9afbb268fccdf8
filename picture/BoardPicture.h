// The board's picture as the window and quembly-gen show it: the drawing, with the pieces'
// colours and numbers when asked. All marks off, it is the drawing to the pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/PartitionDrawing.h"
#include "picture/PictureShapes.h"
#include "picture/PieceLabels.h"
#include "platform/Bitmap.h"

namespace quembly {

// What the picture shows besides the drawing.
struct PictureOptions {
  bool numbers = false;
  bool colours = false;
  bool outline = false;  // a black line around the board, as a statement's figure wants
};

// How large a picture is drawn: for a picture area, by default the window's at its first size,
// or with cells of a given size.
struct PictureSize {
  int width = 833;
  int height = 409;
  std::optional<int> cell;  // pixels a cell, instead of the area

  // The picture area that a board of m columns and n rows is drawn for.
  [[nodiscard]] std::pair<int, int> AreaFor(std::int32_t m, std::int32_t n) const {
    return cell ? std::pair{m * *cell, n * *cell} : std::pair{width, height};
  }
};

// Draws the board of m columns and n rows of `grid` for a picture area of `width` by `height`
// into `drawing`, coloured and outlined when asked, and gives the labels of the numbers to write on
// it when asked.
void DrawBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                      std::int32_t height, PictureOptions options, Bitmap& drawing,
                      std::vector<PieceLabel>& labels);

// The labels of the numbers that DrawBoardPicture gives for these options: none without numbers.
[[nodiscard]] std::vector<PieceLabel> BoardPictureLabels(const PieceBoard& grid, std::int32_t m,
                                                         std::int32_t n, std::int32_t width,
                                                         std::int32_t height,
                                                         PictureOptions options);

// The picture that DrawBoardPicture draws, numbers aside, as its rectangles, made from the board
// a band of rows at a time and never as a whole bitmap; nothing where a cell would be smaller
// than a pixel, which only the whole drawing makes.
[[nodiscard]] std::optional<ShapeList> BoardShapes(const PieceBoard& grid, std::int32_t m,
                                                   std::int32_t n, std::int32_t width,
                                                   std::int32_t height, PictureOptions options);

// The rectangles of the picture that DrawBoardPicture draws, numbers aside: BoardShapes', or
// those of the whole drawing where a cell is smaller than a pixel.
[[nodiscard]] ShapeList BoardPictureShapes(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                           std::int32_t width, std::int32_t height,
                                           PictureOptions options);

// The pixel rows of the picture that DrawBoardPicture draws with no numbers, made one at a time
// from the board, so that the largest picture never needs its whole bitmap.
class BoardPictureRows {
 public:
  BoardPictureRows(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                   std::int32_t height, PictureOptions options);

  // The picture's size; 0 by 0 where a cell would be smaller than a pixel, which only the whole
  // drawing makes.
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  // Pixel row `y`, good until the next call.
  [[nodiscard]] const Color* Row(int y);
  // How many rows from `y` on, itself included, are row `y` again: a band of cells' rows below
  // its top line.
  [[nodiscard]] int RowsLike(int y) const;

 private:
  const PieceBoard& grid_;
  BoardGeometry board_;
  PictureOptions options_;
  std::vector<Color> colours_;
  int width_ = 0, height_ = 0;
  std::vector<Color> row_;
};

}  // namespace quembly
