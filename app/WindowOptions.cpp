#include "app/WindowOptions.h"

#include <optional>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Quote.h"
#include "run/OptionHelp.h"
#include "run/OptionTable.h"
#include "run/Refusal.h"
#include "run/VersionText.h"

namespace quembly {
namespace {

struct WindowOption {
  const char* name;
  const char* value;  // the value's name in the usage, or nullptr for a switch
  const char* help;   // its lines in the usage, "\n" between them
};

// Every option of the window, in the order of the usage.
enum { kDir, kInDocuments, kHelp, kVersion };
const WindowOption kWindowOptions[] = {
    {"--dir", "DIR", "write qb.in and qb.out into DIR, which must exist"},
    {"--in-documents", nullptr,
     "write into the Quembly folder of your documents folder (made\n"
     "when missing), as the desktop menu's entry does"},
    {"--help", nullptr, "print this help and exit (also -h)"},
    {"--version", nullptr, "print the version and exit"},
};

std::string UsageText() {
  std::string text =
      "Usage: quembly [--dir DIR | --in-documents]\n"
      "       quembly --help | --version\n"
      "\n"
      "Makes test cases of the board-cutting task: type n, m and k, and the window\n"
      "draws the board and writes qb.in and qb.out on every change.\n"
      "\n";
  for (const WindowOption& option : kWindowOptions) {
    text += OptionHelp(option.name, option.value, option.help);
  }
  return text + "\nSee also quembly(1) and quembly-gen(1).\n";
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

// Every argument that starts with "-" names an option: the window takes no numbers.
bool IsWindowOption(const std::string& arg) {
  return arg.size() >= 2 && arg[0] == '-';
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
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i)
    args.push_back(arguments[i].toStdString());
  const auto read = SortArguments(OptionNames(kWindowOptions), args, IsWindowOption);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return refuse(*refusal);
  const SortedArguments& sorted = std::get<SortedArguments>(read);
  const auto given = [&](int row) { return sorted.values[row].has_value(); };
  if (given(kHelp)) return WindowExit{0, UsageText(), ""};
  if (given(kVersion)) return WindowExit{0, VersionText("quembly"), ""};
  if (!sorted.others.empty()) {
    return refuse({"", "unexpected argument " + Quoted(std::string(sorted.others[0])), ""});
  }
  if (given(kDir) && given(kInDocuments)) {
    return refuse({"", "give either --dir or --in-documents, not both", ""});
  }
  WindowOptions chosen;
  if (given(kDir)) {
    chosen.folder = *sorted.values[kDir];
    if (!QFileInfo(QString::fromStdString(chosen.folder)).isDir())
      return refuse({"--dir", Quoted(chosen.folder) + " is not a folder", ""});
  }
  if (given(kInDocuments)) {
    // Without a home of its own, Qt would name the root of the file system.
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
      return refuse({"--in-documents", "HOME is not set to a folder's full path", ""});
    }
    // Only Quembly's own folder is made: a home that is missing is not made with its parents.
    if (!QFileInfo(home).isDir()) {
      return refuse(
          {"--in-documents", "HOME, " + Quoted(home.toStdString()) + ", is not a folder", ""});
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
