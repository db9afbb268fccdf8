#include "testfiles/TestFileFormat.h"

#include <cstring>

namespace quembly {
namespace {

// `value` in plain decimal at `out`; gives the place after it. Written by hand, as std::to_chars
// is C++17 and the one-file solution, made of this file, must build as C++14.
char* WriteNumber(char* out, std::int32_t value) {
  std::uint32_t rest = value < 0 ? 0u - static_cast<std::uint32_t>(value) : value;
  if (value < 0) *out++ = '-';
  char digits[10];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  while (length > 0)
    *out++ = digits[--length];
  return out;
}

void AppendNumber(std::string& text, std::int32_t value) {
  char digits[12];
  text.append(digits, WriteNumber(digits, value));
}

// Every number below 10000 as the text it is written as with the blank after it, in eight
// bytes padded with zeros, the last of which holds that text's length: a board of 10,000 cells
// is formatted on every keystroke, and one load and one copy of eight bytes per number, whatever
// its length, keeps that at a few nanoseconds a cell.
constexpr std::uint32_t kTableSize = 10000;
struct NumberTexts {
  char text[kTableSize][8];
};

constexpr NumberTexts MakeNumberTexts() {
  NumberTexts table{};
  for (std::uint32_t v = 0; v < kTableSize; ++v) {
    char digits[4] = {};
    int length = 0;
    for (std::uint32_t rest = v;; rest /= 10) {
      digits[length++] = static_cast<char>('0' + rest % 10);
      if (rest < 10) break;
    }
    for (int i = 0; i < length; ++i)
      table.text[v][i] = digits[length - 1 - i];
    table.text[v][length] = ' ';
    table.text[v][7] = static_cast<char>(length + 1);
  }
  return table;
}

constexpr NumberTexts kNumberTexts = MakeNumberTexts();

// The separator after each cell but the last of a row, then the line end.
void EndRow(char*& out, LineEnd eol) {
  out[-1] = eol == LineEnd::CrLf ? '\r' : '\n';
  if (eol == LineEnd::CrLf) *out++ = '\n';
}

// Any board, numbers of any size: digit by digit.
std::string FormatAnyNumbers(const PieceBoard& board, std::int32_t m, std::int32_t n, LineEnd eol) {
  constexpr std::size_t kLongestCell = 11 + 2;  // "-2147483648" and CR LF
  std::string text(static_cast<std::size_t>(m) * n * kLongestCell, '\0');
  char* const start = &text[0];
  char* out = start;
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      out = WriteNumber(out, board.at(c, r));
      *out++ = ' ';
    }
    EndRow(out, eol);
  }
  text.resize(static_cast<std::size_t>(out - start));
  return text;
}

}  // namespace

std::string FormatAnswer(const PieceBoard& board, std::int32_t m, std::int32_t n, LineEnd eol) {
  if (m <= 0 || n <= 0) return {};
  // Room for numbers of up to four digits, their separators and the CRs; cut to size at the
  // end, or written again digit by digit when a number does not fit.
  constexpr std::size_t kSlack = 8;  // each number's eight bytes are copied whole
  const std::size_t room = static_cast<std::size_t>(m) * n * 5 + (eol == LineEnd::CrLf ? n : 0);
  std::string text(room + kSlack, '\0');
  char* const start = &text[0];
  char* out = start;
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      const auto v = static_cast<std::uint32_t>(board.at(c, r));  // a negative one is too large
      if (v >= kTableSize) return FormatAnyNumbers(board, m, n, eol);
      char digits[8];
      std::memcpy(digits, kNumberTexts.text[v], 8);
      std::memcpy(out, digits, 8);  // the length byte lands past the digits and is overwritten
      out += digits[7];
    }
    EndRow(out, eol);
  }
  text.resize(static_cast<std::size_t>(out - start));
  return text;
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
