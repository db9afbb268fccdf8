#include "testfiles/TestFileFormat.h"

#include <algorithm>
#include <charconv>

namespace quembly {
namespace {

void AppendNumber(std::string& text, std::int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

std::string FormatAnswer(const PieceBoard& board, std::int32_t m, std::int32_t n, LineEnd eol) {
  if (m <= 0 || n <= 0) return {};
  // Room for the longest number and its separator in every cell; cut to size at the end. The
  // answer of a large board is some 50 KB, written on every keystroke.
  constexpr std::size_t kLongestCell = 11 + 2;  // "-2147483648" and CR LF
  std::string text(static_cast<std::size_t>(m) * n * kLongestCell, '\0');
  char* out = text.data();
  char* const end = out + text.size();
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      out = std::to_chars(out, end, board.at(c, r)).ptr;
      if (c < m) {
        *out++ = ' ';
      } else {
        if (eol == LineEnd::CrLf) *out++ = '\r';
        *out++ = '\n';
      }
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::int32_t LargestPiece(const PieceBoard& board, std::int32_t m, std::int32_t n) {
  std::int32_t largest = 0;
  if (n <= 0) return largest;
  for (std::int32_t c = 1; c <= m; ++c) {
    const std::int32_t* column = &board.cells[c - 1][0];
    largest = std::max(largest, *std::max_element(column, column + n));
  }
  return largest;
}

std::string FormatInput(std::int32_t m, std::int32_t n, std::int32_t k, LineEnd eol) {
  const char* const lineEnd = eol == LineEnd::CrLf ? "\r\n" : "\n";
  std::string text;
  AppendNumber(text, n);
  text += ' ';
  AppendNumber(text, m);
  text += lineEnd;
  AppendNumber(text, k);
  text += lineEnd;
  return text;
}

}  // namespace quembly
