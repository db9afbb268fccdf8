// Test support for pictures that went through Qt: a QImage compared with the bitmap it should
// show, pixel for pixel, black 0,0,0 and white 255,255,255.
#pragma once

#include <string>

#include <QImage>

#include "platform/Bitmap.h"
#include "testing/Pixels.h"

namespace quembly {

// The image's pixels as opaque colours, for PixelDifference.
PixelSource PixelsOf(const QImage& image);

// Empty when `image` shows exactly the pixels of `expected`; otherwise the first difference.
std::string PixelDifference(const Bitmap& expected, const QImage& image);

}  // namespace quembly
