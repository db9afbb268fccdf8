// The window's command line, read by the table reader of both programs before anything needs a
// display: --help,
// --version, --dir DIR and --in-documents (what the desktop entry passes), from one table of
// options that also prints the usage, in the style of quembly-gen's. Knows no widgets.
#pragma once

#include <string>
#include <variant>

#include <QStringList>

namespace quembly {

// Where the window writes its case, as the command line chose it.
struct WindowOptions {
  std::string folder = ".";  // the current folder unless --dir or --in-documents says otherwise
};

// The program ends at once instead: what it prints, where, and its status.
struct WindowExit {
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// Reads `typed` (the program's name first), past Qt's own options (-style fusion, -reverse),
// which QApplication reads. --in-documents names the "Quembly" folder in the user's documents
// folder (the home folder where there is none), made when missing. A mistake is one line
// "quembly: ..." and status 2; a folder that cannot be made, status 1.
[[nodiscard]] std::variant<WindowOptions, WindowExit> ParseWindowArguments(
    const QStringList& typed);

}  // namespace quembly
