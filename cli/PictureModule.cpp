// The module itself: the picture export's writers behind plain entry points.
#include "cli/PictureModule.h"

#include <QGuiApplication>

#include "app/PictureExport.h"

extern "C" void QuemblyStartFonts() {
  // The numbers' letters need the fonts of a Gui application; quembly-gen draws off screen,
  // whatever display there is.
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 3;
  static char program[] = "quembly-gen", platform[] = "-platform", offscreen[] = "offscreen";
  static char* argv[] = {program, platform, offscreen, nullptr};
  static QGuiApplication application(argc, argv);
}

extern "C" bool QuemblyEncodePicture(const QuemblyPictureJob* job, std::string* bytes) {
  std::optional<std::string> made =
      quembly::EncodePicture(*job->drawing, *job->labels, job->format);
  if (!made) return false;
  *bytes = std::move(*made);
  return true;
}
