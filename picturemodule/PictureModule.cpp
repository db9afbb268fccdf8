// The module itself: the picture's drawing and writers behind plain entry points.
#include "picturemodule/PictureModule.h"

#include <utility>

#include "picture/PictureExport.h"

extern "C" void QuemblyStartFonts() {
  quembly::StartFontsOffScreen();
}

extern "C" bool QuemblyEncodePicture(const QuemblyPictureJob* job, std::string* bytes) {
  quembly::Bitmap drawing;
  std::vector<quembly::PieceLabel> labels;
  quembly::DrawBoardPicture(*job->grid, job->m, job->n, job->width, job->height, job->options,
                            drawing, labels);
  std::optional<std::string> made = quembly::EncodePicture(std::move(drawing), labels, job->format);
  if (!made) return false;
  *bytes = std::move(*made);
  return true;
}

extern "C" bool QuemblyTextPdf(const char* text, std::string* bytes) {
  quembly::StartFontsOffScreen();
  std::optional<std::string> made = quembly::EncodeTextPdf(text);
  if (!made) return false;
  *bytes = std::move(*made);
  return true;
}
