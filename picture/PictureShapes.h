// The board picture as rectangles, for the vector formats: every pixel of the drawing that is
// not white belongs to exactly one rectangle of its colour, so a vector picture drawn from
// them at 1:1 gives the bitmap back, pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"

namespace quembly {

// Pixels left <= x < left + width, top <= y < top + height, all of one colour.
struct ColourRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  Color colour = kBlack;
};

// The non-white pixels of `bitmap` as rectangles that do not overlap: each run of one colour in
// a pixel row, joined with the same run of the rows below it. In order of their top rows.
[[nodiscard]] std::vector<ColourRect> PictureRects(const Bitmap& bitmap);

}  // namespace quembly
