// Test support for pictures: the first pixel where two pictures differ, so that a test names it
// instead of failing on every pixel after it, and a picture's pixels as rows of text.
#pragma once

#include <functional>
#include <string>

#include "platform/Bitmap.h"

namespace quembly {

// A picture of `width` by `height` pixels whose colours `pixel(x, y)` gives.
struct PixelSource {
  int width = 0;
  int height = 0;
  std::function<Color(int x, int y)> pixel;
};

// The bitmap as a pixel source.
PixelSource PixelsOf(const Bitmap& bitmap);

// Empty when both pictures have the same size and pixels; otherwise what differs first, as
// "size 5x4, expected 6x4" or "pixel (3, 2) is 0xffffffff, expected 0xff000000".
[[nodiscard]] std::string PixelDifference(const PixelSource& expected, const PixelSource& actual);
[[nodiscard]] std::string PixelDifference(const Bitmap& expected, const Bitmap& actual);

// The bitmap as rows of '#' (black) and '.' (white), separated by '/'.
std::string PixelRows(const Bitmap& bitmap);

}  // namespace quembly
