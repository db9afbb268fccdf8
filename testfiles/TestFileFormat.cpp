#include "testfiles/TestFileFormat.h"

#include <charconv>

#include "partition/PieceGrid.h"

namespace quembly {
namespace {

void AppendNumber(std::string& text, std::int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

std::string FormatAnswer(std::int32_t m, std::int32_t n, std::int32_t& count) {
  std::string text;
  text.reserve(static_cast<std::size_t>(m > 0 && n > 0 ? m * n * 5 + n * 2 : 0));
  count = 0;
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      const std::int32_t cell = PieceGrid.at(c, r);
      if (cell > count) count = cell;
      AppendNumber(text, cell);
      text += c < m ? " " : "\r\n";
    }
  }
  return text;
}

std::string FormatInput(std::int32_t m, std::int32_t n, std::int32_t k) {
  std::string text;
  AppendNumber(text, n);
  text += ' ';
  AppendNumber(text, m);
  text += "\r\n";
  AppendNumber(text, k);
  text += "\r\n";
  return text;
}

}  // namespace quembly
