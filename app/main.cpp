// Program start: the application, the main form, and the event loop until the window closes.
#include <sys/signalfd.h>
#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/Unit1.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// SIGTERM and SIGINT end the event loop as closing the window does. They are blocked before any
// thread exists and read from a descriptor, so no handler runs inside the program.
void QuitOnTermination(QApplication& app, const sigset_t& stopSignals) {
  const int fd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, &QApplication::quit);
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "quembly: no display to open the window on; quembly-gen N M K makes the same "
                 "cases without one\n");
    return 1;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quembly"));
  QApplication::setApplicationVersion(QStringLiteral(QUEMBLY_VERSION));
  QApplication::setDesktopFileName(QStringLiteral("quembly"));
  QIcon icon;
  for (const char* file : {":/icons/quembly-48.png", ":/icons/quembly-256.png"}) {
    icon.addFile(QString::fromLatin1(file));
  }
  QApplication::setWindowIcon(icon);
  QuitOnTermination(app, stopSignals);

  const quembly::TApplication application;
  quembly::TForm1 Form1(application);
  Form1.show();
  return app.exec();
}
