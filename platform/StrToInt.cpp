#include "platform/StrToInt.h"

namespace quembly {

EConvertError::EConvertError(std::string text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(std::move(text)) {}

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits from `pos` to the end: at most eight significant ones.
bool ReadHex(std::string_view text, std::size_t pos, std::uint32_t& value) {
  if (pos == text.size()) return false;
  value = 0;
  int significant = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0) return false;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > 8) return false;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  return true;
}

// Decimal digits from `pos` to the end, as a magnitude that stops growing past 2^31.
bool ReadDecimal(std::string_view text, std::size_t pos, std::uint64_t& magnitude) {
  if (pos == text.size()) return false;
  constexpr std::uint64_t kCap = std::uint64_t{1} << 32;
  magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > kCap) magnitude = kCap;
  }
  return true;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ')
    ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  std::size_t hexStart = 0;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    hexStart = pos + 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    hexStart = pos + 2;
  }

  if (hexStart != 0) {
    std::uint32_t bits = 0;
    if (!ReadHex(text, hexStart, bits)) throw EConvertError(std::string(text));
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }

  std::uint64_t magnitude = 0;
  if (!ReadDecimal(text, pos, magnitude)) throw EConvertError(std::string(text));
  const std::uint64_t limit = negative ? std::uint64_t{2147483648} : std::uint64_t{2147483647};
  if (magnitude > limit) throw EConvertError(std::string(text));
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace quembly
