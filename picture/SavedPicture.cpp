#include "picture/SavedPicture.h"

#include <cerrno>

#include <QBuffer>
#include <QImageWriter>

#include "picture/BitmapImage.h"
#include "picture/PictureExport.h"
#include "platform/InOutError.h"
#include "platform/SafeReplace.h"

namespace quembly {
namespace {

bool IsJpeg(const std::string& suffix) {
  return suffix == "jpg" || suffix == "jpeg";
}

}  // namespace

std::string PictureFileName(const std::string& typed) {
  return SuffixOf(typed).empty() ? typed + ".png" : typed;
}

std::optional<std::string> RefusedPictureSuffix(const std::string& path) {
  const std::string suffix = SuffixOf(path);
  if (IsJpeg(suffix) || suffix == "png" || suffix == "svg" || suffix == "pdf") return std::nullopt;
  return "a picture is saved as .png, .jpg, .svg or .pdf, not ." + suffix;
}

void SavePictureFile(FileSystem& fs, const std::string& path, const Bitmap& shown,
                     const DrawWithoutLetters& draw) {
  if (IsJpeg(SuffixOf(path))) {
    // The bitmap on show, as Qt's JPEG writer makes it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    if (!writer.write(WrapBitmap(shown).copy())) {
      throw EInOutError(path, EIO,
                        "Qt's JPEG writer failed: " + writer.errorString().toStdString());
    }
    ReplaceFile(fs, path,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } else if (PictureFormatOf(path) == PictureFormat::Png || !draw) {
    ExportPicture(shown, {}, path, fs);  // the bitmap on show, numbers and all
  } else {
    // The vector formats draw the numbers as text over the shapes of the drawing without them.
    Bitmap drawing;
    const std::vector<PieceLabel> labels = draw(drawing);
    ExportPicture(drawing, labels, path, fs);
  }
}

}  // namespace quembly
