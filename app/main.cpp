// Program start: the application, the main form, and the event loop until the window closes.
#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>

#include "app/Application.h"
#include "app/Unit1.h"
#include "app/WindowOptions.h"
#include "platform/ProcessLimits.h"
#include "run/VersionText.h"

namespace {

bool HasDisplay() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

// SIGTERM and SIGINT end the program as closing the window does, even while an error box is
// open. They are blocked before any thread exists and read from a descriptor, so no handler
// runs inside the program.
void QuitOnTermination(QApplication& app, const sigset_t& stopSignals) {
  const int fd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &app);
  QObject::connect(notifier, &QSocketNotifier::activated, &app, [fd] {
    signalfd_siginfo info;
    // Reading takes the signal, so that the descriptor is quiet again.
    if (read(fd, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return;
    while (QWidget* box = QApplication::activeModalWidget())
      box->close();
    QApplication::quit();
  });
}

// Qt ends the program with a page of messages when it cannot open the display it was told of
// (DISPLAY=:99 with no server there). Until the application stands, its critical messages are
// held back and its notes dropped; a fatal one becomes the program's own line and status 1.
std::vector<QString>& HeldMessages() {
  static std::vector<QString> held;
  return held;
}

void HoldStartMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) {
    if (type == QtCriticalMsg) HeldMessages().push_back(message);
    return;
  }
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr,
               "quembly: cannot open the display%s%s; quembly-gen N M K makes the same cases "
               "without one\n",
               display != nullptr ? " " : "", display != nullptr ? display : "");
  std::_Exit(1);
}

// Qt's own notes (debug, information, warnings such as "XDG_RUNTIME_DIR not set") are not
// Quembly's errors and stay off standard error; what Qt calls critical is printed.
void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The command line first: --help, --version and a mistake need no display and write nothing.
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  const auto parsed = quembly::ParseWindowArguments(arguments);
  if (const auto* done = std::get_if<quembly::WindowExit>(&parsed)) {
    std::fputs(done->out.c_str(), stdout);
    std::fputs(done->err.c_str(), stderr);
    return done->status;
  }
  const std::string folder = std::get<quembly::WindowOptions>(parsed).folder;

  // A stack limit too small for the generator's room would end the program by SIGSEGV.
  if (const std::size_t allowed = quembly::ReserveStack(quembly::kStackNeeded); allowed != 0) {
    std::fprintf(stderr,
                 "quembly: a stack of %zu KB is needed, and the stack limit (ulimit -s) is %zu "
                 "KB\n",
                 quembly::kStackNeeded / 1024, allowed / 1024);
    return 1;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "quembly: no display to open the window on; quembly-gen N M K makes the same "
                 "cases without one\n");
    return 1;
  }
  // A file past the size limit (ulimit -f) fails with EFBIG and shows in the message bar as any
  // file error, where the signal would end the program in silence.
  std::signal(SIGXFSZ, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  qInstallMessageHandler(HoldStartMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(KeepQtNotesQuiet);
  for (const QString& message : HeldMessages())
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  HeldMessages().clear();
  QApplication::setApplicationName(QStringLiteral("Quembly"));
  QApplication::setApplicationVersion(QString::fromLatin1(quembly::VersionNumber()));
  QApplication::setDesktopFileName(QStringLiteral("quembly"));
  QIcon icon;
  for (const char* file : {":/icons/quembly-48.png", ":/icons/quembly-256.png"}) {
    icon.addFile(QString::fromLatin1(file));
  }
  QApplication::setWindowIcon(icon);
  QuitOnTermination(app, stopSignals);

  quembly::TApplication application;
  quembly::TForm1 Form1(application, quembly::CasePathsIn(folder));
  Form1.show();
  return app.exec();
}
