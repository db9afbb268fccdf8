#include "picture/PictureShapes.h"

#include <cstddef>

namespace quembly {

std::vector<ColourRect> PictureRects(const Bitmap& bitmap) {
  std::vector<ColourRect> rects;
  // The rectangles that reached the row above, by index, left to right; a run of this row
  // that matches one of them exactly makes it one row taller.
  std::vector<std::size_t> open, stillOpen;
  for (int y = 0; y < bitmap.Height(); ++y) {
    stillOpen.clear();
    std::size_t above = 0;
    for (int x = 0; x < bitmap.Width();) {
      const Color colour = bitmap.Pixel(x, y);
      int end = x + 1;
      while (end < bitmap.Width() && bitmap.Pixel(end, y) == colour)
        ++end;
      if (colour != kWhite) {
        while (above < open.size() && rects[open[above]].left < x)
          ++above;
        if (above < open.size() && rects[open[above]].left == x &&
            rects[open[above]].width == end - x && rects[open[above]].colour == colour) {
          ++rects[open[above]].height;
          stillOpen.push_back(open[above]);
        } else {
          stillOpen.push_back(rects.size());
          rects.push_back({x, y, end - x, 1, colour});
        }
      }
      x = end;
    }
    open.swap(stillOpen);
  }
  return rects;
}

}  // namespace quembly
