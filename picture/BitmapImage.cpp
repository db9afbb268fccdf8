#include "picture/BitmapImage.h"

namespace quembly {

QImage WrapBitmap(const Bitmap& bitmap) {
  // 0xAARRGGBB in native order is exactly Qt's RGB32.
  return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * qsizetype{4}, QImage::Format_RGB32);
}

}  // namespace quembly
