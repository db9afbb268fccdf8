/*
 * Compares pictures pixel by pixel and reports the first difference as text, empty when there is
 * none. Each picture is reduced to a size and a function from position to colour, so one
 * comparison serves different picture types.
 */
#include "testing/Pixels.h"

#include <cstdio>

namespace quembly {
namespace {

std::string Hex(Color color) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", color);
  return text;
}

}  // namespace

PixelSource PixelsOf(const Bitmap& bitmap) {
  // The bitmap is captured by reference, so it must outlive the returned source.
  return {bitmap.Width(), bitmap.Height(), [&bitmap](int x, int y) { return bitmap.Pixel(x, y); }};
}

std::string PixelDifference(const PixelSource& expected, const PixelSource& actual) {
  // Sizes are compared first because the loops below use the expected size to read both pictures.
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
           ", expected " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      const Color want = expected.pixel(x, y), got = actual.pixel(x, y);
      if (want != got) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(got) +
               ", expected " + Hex(want);
      }
    }
  }
  return "";
}

std::string PixelDifference(const Bitmap& expected, const Bitmap& actual) {
  return PixelDifference(PixelsOf(expected), PixelsOf(actual));
}

// A 2 by 2 bitmap with black on one diagonal from the top left and white elsewhere gives "#./.#";
// a colour that is neither shows as '?'.
std::string PixelRows(const Bitmap& bitmap) {
  std::string rows;
  for (int y = 0; y < bitmap.Height(); ++y) {
    if (y > 0) rows += '/';
    for (int x = 0; x < bitmap.Width(); ++x)
      rows += bitmap.Pixel(x, y) == kBlack ? '#' : bitmap.Pixel(x, y) == kWhite ? '.' : '?';
  }
  return rows;
}

}  // namespace quembly
