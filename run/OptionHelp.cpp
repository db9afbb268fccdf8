/*
 * Builds one option's --help entry as a single string.
 */
#include "run/OptionHelp.h"

#include <algorithm>
#include <cstddef>

namespace quembly {

std::string OptionHelp(const std::string& name, const char* value, const char* help) {
  constexpr std::size_t kHelpColumn = 24;
  std::string text = "  " + name;
  if (value != nullptr) text += std::string(" ") + value;
  // At least one blank always separates the columns: a 30-character left part grows to 31, past
  // the help column.
  text.resize(std::max(text.size() + 1, kHelpColumn), ' ');
  for (const char* c = help; *c != '\0'; ++c) {
    text += *c;
    if (*c == '\n') text += std::string(kHelpColumn, ' ');
  }
  return text + '\n';
}

}  // namespace quembly
