#include "app/WindowOptions.h"

#include <optional>
#include <vector>

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Quote.h"
#include "run/OptionHelp.h"
#include "run/Refusal.h"
#include "run/VersionText.h"

namespace quembly {
namespace {

struct WindowOption {
  const char* name;   // without the dashes, as Qt's parser names it
  const char* value;  // the value's name in the usage, or nullptr for a switch
  const char* help;   // its lines in the usage, "\n" between them
};

// Every option of the window, in the order of the usage.
const WindowOption kWindowOptions[] = {
    {"dir", "DIR", "write qb.in and qb.out into DIR, which must exist"},
    {"in-documents", nullptr,
     "write into the Quembly folder of your documents folder (made\n"
     "when missing), as the desktop menu's entry does"},
    {"help", nullptr, "print this help and exit (also -h)"},
    {"version", nullptr, "print the version and exit"},
};

std::string UsageText() {
  std::string text =
      "Usage: quembly [--dir DIR | --in-documents]\n"
      "       quembly --help | --version\n"
      "\n"
      "Makes test cases of the board-cutting task: type n, m and k, and the window draws the\n"
      "board and writes qb.in and qb.out on every change.\n"
      "\n";
  for (const WindowOption& option : kWindowOptions) {
    text += OptionHelp(std::string("--") + option.name, option.value, option.help);
  }
  return text + "\nSee also quembly(1) and quembly-gen(1).\n";
}

const WindowOption* FindWindowOption(const std::string& name) {
  for (const WindowOption& option : kWindowOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// The options that every Qt program takes, which QApplication reads itself, and whether each
// takes a value: a Qt program's users expect -style fusion and -reverse to work.
const struct {
  const char* name;
  bool value;
} kQtOptions[] = {{"-style", true},
                  {"-stylesheet", true},
                  {"-platform", true},
                  {"-platformpluginpath", true},
                  {"-platformtheme", true},
                  {"-plugin", true},
                  {"-qwindowgeometry", true},
                  {"-qwindowtitle", true},
                  {"-qwindowicon", true},
                  {"-display", true},
                  {"-geometry", true},
                  {"-reverse", false},
                  {"-session", true},
                  {"-widgetcount", false},
                  {"-nograb", false},
                  {"-dograb", false},
                  {"-sync", false}};

// How many arguments from `at` are one of Qt's own options (1 or 2), or 0.
int QtOptionLength(const QStringList& arguments, qsizetype at) {
  const std::string arg = arguments[at].toStdString();
  for (const auto& option : kQtOptions) {
    const std::string name = option.name;
    if (arg == name || arg == "-" + name) {
      return option.value && at + 1 < arguments.size() ? 2 : option.value ? 0 : 1;
    }
    if (option.value && (arg.rfind(name + "=", 0) == 0 || arg.rfind("-" + name + "=", 0) == 0)) {
      return 1;
    }
  }
  return 0;
}

// The arguments without Qt's own options, which QApplication takes from the command line.
QStringList WithoutQtOptions(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size();) {
    const int length = i == 0 ? 0 : QtOptionLength(arguments, i);
    if (arguments[i] == QStringLiteral("--")) {
      kept += arguments.mid(i);
      break;
    }
    if (length == 0) kept << arguments[i++];
    i += length;
  }
  return kept;
}

// The first argument that names no option of the table, or a value option last without its
// value, said as quembly-gen says it: Qt's own messages would show the argument unescaped.
std::optional<Refusal> FirstMistake(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const std::string arg = arguments[i].toStdString();
    if (arg == "--") break;
    if (arg.size() < 2 || arg[0] != '-') continue;  // a stray argument, refused after parsing
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const WindowOption* option = name == "-h"               ? FindWindowOption("help")
                                 : name.rfind("--", 0) == 0 ? FindWindowOption(name.substr(2))
                                                            : nullptr;
    if (option == nullptr || (option->value == nullptr && equals != std::string::npos)) {
      return Refusal{"", "unknown option " + Quoted(arg), ""};
    }
    if (option->value != nullptr && equals == std::string::npos && ++i == arguments.size()) {
      return Refusal{"", name + " needs a value", ""};
    }
  }
  return std::nullopt;
}

// The documents folder's "Quembly", or the home folder's where there is no documents folder.
std::string DocumentsFolder() {
  QString parent = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (parent.isEmpty() || !QFileInfo(parent).isDir()) parent = QDir::homePath();
  return QDir(parent).filePath(QStringLiteral("Quembly")).toStdString();
}

}  // namespace

std::variant<WindowOptions, WindowExit> ParseWindowArguments(const QStringList& typed) {
  const QStringList arguments = WithoutQtOptions(typed);
  auto refuse = [](const Refusal& refusal) {
    return WindowExit{2, "", "quembly: " + RefusalText(refusal) + "\n"};
  };
  if (const std::optional<Refusal> mistake = FirstMistake(arguments)) return refuse(*mistake);

  QCommandLineParser parser;
  std::vector<QCommandLineOption> options;
  for (const WindowOption& option : kWindowOptions) {
    QStringList names{QString::fromLatin1(option.name)};
    if (names[0] == QStringLiteral("help")) names.prepend(QStringLiteral("h"));
    options.emplace_back(names, QString::fromLatin1(option.help),
                         option.value != nullptr ? QString::fromLatin1(option.value) : QString());
    parser.addOption(options.back());
  }
  const auto given = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
  if (!parser.parse(arguments)) return refuse({"", Quoted(parser.errorText().toStdString()), ""});
  if (given("help")) return WindowExit{0, UsageText(), ""};
  if (given("version")) return WindowExit{0, VersionText("quembly"), ""};
  if (!parser.positionalArguments().isEmpty()) {
    return refuse(
        {"", "unexpected argument " + Quoted(parser.positionalArguments()[0].toStdString()), ""});
  }
  if (given("dir") && given("in-documents")) {
    return refuse({"", "give either --dir or --in-documents, not both", ""});
  }
  WindowOptions chosen;
  if (given("dir")) {
    const QString dir = parser.value(QStringLiteral("dir"));
    chosen.folder = dir.toStdString();
    if (!QFileInfo(dir).isDir())
      return refuse({"--dir", Quoted(chosen.folder) + " is not a folder", ""});
  }
  if (given("in-documents")) {
    // Without a home of its own, Qt would name the root of the file system.
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
      return refuse({"--in-documents", "HOME is not set to a folder's full path", ""});
    }
    chosen.folder = DocumentsFolder();
    try {
      MakeFolders(RealFileSystem(), chosen.folder);
    } catch (const EInOutError& error) {
      return WindowExit{1, "",
                        "quembly: " + error.File() +
                            ": cannot make the folder: " + error.SystemDescription() + "\n"};
    }
  }
  return chosen;
}

}  // namespace quembly
