/*
 * Encodes the bitmap as PNG wholly in memory before the target path is touched, so a failed
 * encoding throws without starting the replacement.
 */
#include "app/PictureExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <cerrno>

#include "app/BitmapImage.h"
#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {

std::optional<std::string> EncodePng(const Bitmap& bitmap) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(WrapBitmap(bitmap))) return std::nullopt;
  // The length is passed explicitly because PNG data contains zero bytes.
  return std::string(png.constData(), static_cast<std::size_t>(png.size()));
}

void ExportPicture(const Bitmap& bitmap, const std::string& path, FileSystem& fs) {
  const std::optional<std::string> png = EncodePng(bitmap);
  if (!png) throw EInOutError(path, EIO);
  ReplaceFile(fs, path, *png);
}

}  // namespace quembly
