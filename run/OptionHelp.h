// The lines of one option in a program's --help, laid out alike for the window and quembly-gen:
// the option and its value in a column of their own, the help beside it.
#pragma once

#include <string>

namespace quembly {

// "  --NAME VALUE" padded to the help's column, then the words of `help` wrapped within 80
// columns, each line starting at that column, and a line end. `value` may be null.
[[nodiscard]] std::string OptionHelp(const std::string& name, const char* value, const char* help);

}  // namespace quembly
