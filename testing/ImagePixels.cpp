/*
 * Wraps a QImage as a PixelSource, so that the comparison used for bitmaps serves it too.
 */
#include "testing/ImagePixels.h"

namespace quembly {

PixelSource PixelsOf(const QImage& image) {
  // The image is held by reference and must outlive the source; the OR sets alpha to FF.
  return {image.width(), image.height(),
          [&image](int x, int y) { return Color{0xFF000000u | image.pixel(x, y)}; }};
}

std::string PixelDifference(const Bitmap& expected, const QImage& image) {
  return PixelDifference(PixelsOf(expected), PixelsOf(image));
}

}  // namespace quembly
