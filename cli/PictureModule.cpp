// The module itself: the picture export's encoder behind a plain entry point.
#include "cli/PictureModule.h"

#include "app/PictureExport.h"

extern "C" bool QuemblyEncodePng(const quembly::Bitmap* bitmap, std::string* png) {
  std::optional<std::string> bytes = quembly::EncodePng(*bitmap);
  if (!bytes) return false;
  *png = std::move(*bytes);
  return true;
}
