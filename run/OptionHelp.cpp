#include "run/OptionHelp.h"

#include <algorithm>
#include <cstddef>

namespace quembly {

std::string OptionHelp(const std::string& name, const char* value, const char* help) {
  constexpr std::size_t kHelpColumn = 24;
  constexpr std::size_t kWidth = 80;
  std::string text = "  " + name;
  if (value != nullptr) text += std::string(" ") + value;
  text.resize(std::max(text.size() + 1, kHelpColumn), ' ');
  // The help's words, wrapped anew to the terminal's 80 columns beside the option's column.
  std::size_t column = text.size();
  bool first = true;
  for (const char* c = help; *c != '\0';) {
    while (*c == ' ' || *c == '\n')
      ++c;
    const char* end = c;
    while (*end != '\0' && *end != ' ' && *end != '\n')
      ++end;
    if (end == c) break;
    // Columns as a terminal counts them: the bytes that start a UTF-8 character.
    std::size_t width = 0;
    for (const char* b = c; b != end; ++b)
      width += (static_cast<unsigned char>(*b) & 0xC0) != 0x80 ? 1 : 0;
    if (!first && column + 1 + width > kWidth) {
      text += "\n" + std::string(kHelpColumn, ' ');
      column = kHelpColumn;
    } else if (!first) {
      text += ' ';
      ++column;
    }
    text.append(c, end);
    column += width;
    first = false;
    c = end;
  }
  return text + '\n';
}

}  // namespace quembly
