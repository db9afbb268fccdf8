// The module itself: the picture's drawing and writers behind plain entry points.
#include "picturemodule/PictureModule.h"

#include <utility>

#include "picture/PictureExport.h"

extern "C" void QuemblyStartFonts() {
  quembly::StartFontsOffScreen();
}

extern "C" bool QuemblyEncodePicture(const QuemblyPictureJob* job, std::string* bytes) {
  // Asked only for numbers: the loader makes a picture without them itself (PlainPicture).
  quembly::EncodedPicture made = quembly::EncodeBoardPicture(
      *job->grid, job->m, job->n, job->width, job->height, job->options, job->format);
  const bool ok = made.failure.empty();
  *bytes = std::move(ok ? made.bytes : made.failure);
  return ok;
}

extern "C" bool QuemblyTextPdf(const QuemblyStatement* statement, std::string* bytes) {
  quembly::StartFontsOffScreen();
  quembly::EncodedPicture made = quembly::EncodeTextPdf(
      statement->text, {statement->samples, statement->samples + statement->count});
  const bool ok = made.failure.empty();
  *bytes = std::move(ok ? made.bytes : made.failure);
  return ok;
}
