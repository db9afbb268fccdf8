#include "picture/PictureShapes.h"

#include <cstddef>
#include <cstring>

namespace quembly {

std::vector<ColourRect> PictureRects(const Bitmap& bitmap) {
  std::vector<ColourRect> rects;
  // The rectangles that reached the row above, by index, left to right; a run of this row
  // that matches one of them exactly makes it one row taller.
  std::vector<std::size_t> open, stillOpen;
  const std::size_t rowBytes = static_cast<std::size_t>(bitmap.Width()) * sizeof(Color);
  for (int y = 0; y < bitmap.Height(); ++y) {
    // A row like the one above (most rows, inside a band of cells) makes every rectangle that
    // reached that row one taller, and nothing else.
    if (y > 0 && std::memcmp(bitmap.Bits() + static_cast<std::size_t>(y) * bitmap.Width(),
                             bitmap.Bits() + static_cast<std::size_t>(y - 1) * bitmap.Width(),
                             rowBytes) == 0) {
      for (const std::size_t index : open)
        ++rects[index].height;
      continue;
    }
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
