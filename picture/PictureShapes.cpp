/*
 * Cuts a bitmap into bands of identical rows and each band into runs of one colour, which become
 * rectangles. BitmapShapes finds the bands and hands them down in order; AddRows grows the
 * rectangles still open from the row above or starts new ones; Take hands over the result and
 * resets the gatherer. Rows must come top to bottom with no gap, white ones included, since y_
 * only counts what was added.
 */
#include "picture/PictureShapes.h"

#include <cstring>
#include <utility>

namespace quembly {

void RectGatherer::AddRows(const Color* row, std::int32_t count) {
  if (count <= 0) return;
  stillOpen_.clear();
  std::size_t above = 0;
  for (std::int32_t x = 0; x < width_;) {
    const Color colour = row[x];
    std::int32_t end = x + 1;
    while (end < width_ && row[end] == colour)
      ++end;
    if (colour != kWhite) {
      // Runs and open_ both go left to right, so `above` never has to step back within a row.
      while (above < open_.size() && rects_[open_[above]].left < x)
        ++above;
      // A run just like one of the row above makes that rectangle taller.
      if (above < open_.size() && rects_[open_[above]].left == x &&
          rects_[open_[above]].width == end - x && rects_[open_[above]].colour == colour) {
        rects_[open_[above]].height += count;
        stillOpen_.push_back(open_[above]);
      } else {
        stillOpen_.push_back(rects_.size());
        rects_.push_back({x, y_, end - x, count, colour});
      }
    }
    x = end;
  }
  // A rectangle not met again in this row drops out here, so it cannot grow across the gap later.
  open_.swap(stillOpen_);
  y_ += count;
}

std::vector<ColourRect> RectGatherer::Take() {
  open_.clear();
  y_ = 0;
  return std::exchange(rects_, {});
}

ShapeList BitmapShapes(const Bitmap& bitmap) {
  const std::int32_t width = bitmap.Width(), height = bitmap.Height();
  RectGatherer gatherer(width);
  // Rows like the one before (most rows, inside a band of cells) are handed over together.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(Color);
  const auto row = [&](std::int32_t y) {
    return bitmap.Bits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  };
  for (std::int32_t y = 0; y < height;) {
    std::int32_t alike = 1;
    while (y + alike < height && std::memcmp(row(y + alike), row(y), rowBytes) == 0)
      ++alike;
    gatherer.AddRows(row(y), alike);
    y += alike;
  }
  return {width, height, gatherer.Take()};
}

}  // namespace quembly
