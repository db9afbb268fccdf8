// The board picture as a PNG file, for problem statements: the window's drawing, pixel for
// pixel, black 0,0,0 on white 255,255,255.
#pragma once

#include <QImage>
#include <string>

#include "platform/Bitmap.h"

namespace quembly {

// A QImage over the bitmap's own pixels, not copied: valid while the bitmap is left unchanged.
QImage WrapBitmap(const Bitmap& bitmap);

// Writes `bitmap` to `path` as PNG, replacing the file safely. Throws EInOutError.
void ExportPicture(const Bitmap& bitmap, const std::string& path);

}  // namespace quembly
