#include "app/PictureExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <cerrno>
#include <string_view>

#include "platform/InOutError.h"
#include "testfiles/SafeReplace.h"

namespace quembly {

QImage WrapBitmap(const Bitmap& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * qsizetype{4}, QImage::Format_RGB32);
}

void ExportPicture(const Bitmap& bitmap, const std::string& path) {
  const QImage image = WrapBitmap(bitmap);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image)) throw EInOutError(path, EIO);
  ReplaceFile(RealFileSystem(), path, std::string_view(png.constData(), png.size()));
}

}  // namespace quembly
