// The board picture's bitmap seen by Qt: one QImage over the bitmap's own pixels, for painting
// it on screen, copying it to the clipboard and saving it.
#pragma once

#include <QImage>

#include "platform/Bitmap.h"

namespace quembly {

// A QImage over the bitmap's pixels, not copied: valid while the bitmap is left unchanged.
[[nodiscard]] QImage WrapBitmap(const Bitmap& bitmap);

}  // namespace quembly
