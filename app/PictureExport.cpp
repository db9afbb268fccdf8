#include "app/PictureExport.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <cerrno>
#include <string_view>

#include "app/BitmapImage.h"
#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {

void ExportPicture(const Bitmap& bitmap, const std::string& path, FileSystem& fs) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(WrapBitmap(bitmap))) throw EInOutError(path, EIO);
  ReplaceFile(fs, path, std::string_view(png.constData(), png.size()));
}

}  // namespace quembly
