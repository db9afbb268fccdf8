// The board picture as rectangles, for the vector formats: every pixel of the picture that is
// not white belongs to exactly one rectangle of its colour, so a vector picture drawn from
// them at 1:1 gives the bitmap back, pixel for pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Bitmap.h"

namespace quembly {

// Pixels left <= x < left + width, top <= y < top + height, all of one colour.
struct ColourRect {
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  Color colour = kBlack;
};

// A picture of `width` by `height` pixels as its rectangles on a white ground.
struct ShapeList {
  std::int32_t width = 0, height = 0;
  std::vector<ColourRect> rects;
};

// The rectangles of a picture handed over a pixel row at a time, top to bottom: each run of one
// colour in a row, joined with the same run of the rows below it. However the rows come, alike
// rows one by one or together, the rectangles are the same.
class RectGatherer {
 public:
  // Rows of `width` pixels; room is made for `expected` rectangles at once.
  explicit RectGatherer(std::int32_t width, std::size_t expected = 0) : width_(width) {
    rects_.reserve(expected);
  }

  // Adds `count` pixel rows, each the `width` pixels of `row`.
  void AddRows(const Color* row, std::int32_t count);
  // The rectangles of the rows added, in order of their top rows; the gatherer is left empty.
  [[nodiscard]] std::vector<ColourRect> Take();

 private:
  std::int32_t width_;
  std::int32_t y_ = 0;
  std::vector<ColourRect> rects_;
  // The rectangles that reached the row above, by index, left to right.
  std::vector<std::size_t> open_, stillOpen_;
};

// The non-white pixels of `bitmap` as rectangles that do not overlap, in order of their top rows.
[[nodiscard]] ShapeList BitmapShapes(const Bitmap& bitmap);

}  // namespace quembly
