// The module itself: the picture's drawing and writers behind plain entry points.
#include "picturemodule/PictureModule.h"

#include <new>
#include <string>
#include <utility>

#include "picture/PictureExport.h"

extern "C" void QuemblyStartFonts() {
  quembly::StartFontsOffScreen();
}

namespace {

// Hands what was made, or why not, to the program, which has a C++ library of its own: no
// exception may cross into it, so running out of memory is a failure like any other ("Out of
// memory" needs no memory of its own).
template <typename Make>
bool HandOver(const Make& make, std::string* bytes) {
  try {
    quembly::EncodedPicture made = make();
    const bool ok = made.failure.empty();
    *bytes = std::move(ok ? made.bytes : made.failure);
    return ok;
  } catch (const std::bad_alloc&) {
    *bytes = "Out of memory";
    return false;
  }
}

}  // namespace

extern "C" bool QuemblyEncodePicture(const QuemblyPictureJob* job, std::string* bytes) {
  // Asked only for numbers: the loader makes a picture without them itself (PlainPicture).
  return HandOver(
      [job] {
        return quembly::EncodeBoardPicture(*job->grid, job->m, job->n, job->width, job->height,
                                           job->options, job->format);
      },
      bytes);
}

extern "C" bool QuemblyTextPdf(const QuemblyStatement* statement, std::string* bytes) {
  return HandOver(
      [statement] {
        quembly::StartFontsOffScreen();
        return quembly::EncodeTextPdf(statement->text,
                                      {statement->samples, statement->samples + statement->count});
      },
      bytes);
}
