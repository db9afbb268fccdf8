// The board's picture as the window and quembly-gen show it: the drawing, with the pieces'
// colours and numbers when asked. All marks off, it is the drawing to the pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "partition/PieceGrid.h"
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

}  // namespace quembly
