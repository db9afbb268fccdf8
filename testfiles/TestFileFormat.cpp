#include "testfiles/TestFileFormat.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace quembly {
namespace {

void AppendNumber(std::string& text, std::int32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

// "00" to "99": every number below 10000 is written as two of these pairs, leading zeros then
// skipped, rather than digit by digit; a board of 10,000 cells is formatted on every keystroke.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::int32_t kPairsUpTo = 9999;

// The separator after each cell but the last of a row, then the line end.
void EndRow(char*& out, LineEnd eol) {
  out[-1] = eol == LineEnd::CrLf ? '\r' : '\n';
  if (eol == LineEnd::CrLf) *out++ = '\n';
}

// Any board, numbers of any size: digit by digit.
std::string FormatAnyNumbers(const PieceBoard& board, std::int32_t m, std::int32_t n, LineEnd eol) {
  constexpr std::size_t kLongestCell = 11 + 2;  // "-2147483648" and CR LF
  std::string text(static_cast<std::size_t>(m) * n * kLongestCell, '\0');
  char* out = text.data();
  char* const end = out + text.size();
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      out = std::to_chars(out, end, board.at(c, r)).ptr;
      *out++ = ' ';
    }
    EndRow(out, eol);
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace

std::string FormatAnswer(const PieceBoard& board, std::int32_t m, std::int32_t n, LineEnd eol) {
  if (m <= 0 || n <= 0) return {};
  // The exact length first, so that the text is made once at its size: the digits of every
  // number, one separator or line end each, and the CRs.
  std::size_t length = static_cast<std::size_t>(m) * n + (eol == LineEnd::CrLf ? n : 0);
  bool small = true;
  for (std::int32_t c = 1; c <= m; ++c) {
    const std::int32_t* column = &board.cells[c - 1][0];
    for (std::int32_t r = 0; r < n; ++r) {
      const std::int32_t v = column[r];
      small = small && v >= 0 && v <= kPairsUpTo;
      length += 1 + (v > 9) + (v > 99) + (v > 999);
    }
  }
  if (!small) return FormatAnyNumbers(board, m, n, eol);

  // Each number is written as four digits and a blank in one 8-byte copy, starting past its
  // leading zeros; the 8 bytes of slack at the end are cut off again.
  constexpr std::size_t kSlack = 8;
  std::string text(length + kSlack, '\0');
  char* out = text.data();
  for (std::int32_t r = 1; r <= n; ++r) {
    for (std::int32_t c = 1; c <= m; ++c) {
      const std::int32_t v = board.at(c, r);
      char token[12] = {};
      std::memcpy(token, kDigitPairs + 2 * (v / 100), 2);
      std::memcpy(token + 2, kDigitPairs + 2 * (v % 100), 2);
      token[4] = ' ';
      const int zeros = 3 - (v > 9) - (v > 99) - (v > 999);
      std::memcpy(out, token + zeros, 8);
      out += 5 - zeros;
    }
    EndRow(out, eol);
  }
  text.resize(length);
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
