#include "app/WindowOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Quote.h"

namespace quembly {

namespace {

// The documents folder's "Quembly", or the home folder's where there is no documents folder.
std::string DocumentsFolder() {
  QString parent = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (parent.isEmpty() || !QFileInfo(parent).isDir()) parent = QDir::homePath();
  return QDir(parent).filePath(QStringLiteral("Quembly")).toStdString();
}

}  // namespace

std::variant<WindowOptions, WindowExit> ParseWindowArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Makes test cases of the board-cutting task: type n, m and k, and the window draws the\n"
      "board and writes qb.in and qb.out on every change."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption dir(QStringLiteral("dir"),
                               QStringLiteral("Write qb.in and qb.out into DIR, which must exist."),
                               QStringLiteral("DIR"));
  const QCommandLineOption documents(
      QStringLiteral("in-documents"),
      QStringLiteral("Write into the Quembly folder of your documents folder (made when "
                     "missing), as the desktop menu's entry does."));
  parser.addOptions({help, version, dir, documents});

  auto refuse = [](const std::string& why) {
    return WindowExit{2, "", "quembly: " + why + " (see quembly --help)\n"};
  };
  if (!parser.parse(arguments)) return refuse(parser.errorText().toStdString());
  if (parser.isSet(help)) {
    // The parser names the program after the application, which does not exist yet: the
    // usage line is written here.
    QString text = parser.helpText();
    text = QStringLiteral("Usage: quembly [options]") + text.mid(text.indexOf('\n'));
    return WindowExit{0, text.toStdString(), ""};
  }
  if (parser.isSet(version)) return WindowExit{0, VersionText("quembly"), ""};
  if (!parser.positionalArguments().isEmpty()) {
    return refuse("unexpected argument " + Quoted(parser.positionalArguments()[0].toStdString()));
  }
  if (parser.isSet(dir) && parser.isSet(documents)) {
    return refuse("give either --dir or --in-documents, not both");
  }
  WindowOptions options;
  if (parser.isSet(dir)) {
    options.folder = parser.value(dir).toStdString();
    if (!QFileInfo(parser.value(dir)).isDir()) {
      return refuse("--dir: " + Quoted(options.folder) + " is not a folder");
    }
  }
  if (parser.isSet(documents)) {
    options.folder = DocumentsFolder();
    QDir().mkpath(QString::fromStdString(options.folder));
  }
  return options;
}

}  // namespace quembly
