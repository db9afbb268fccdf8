#include "platform/StrToInt.h"

#include <algorithm>

namespace quembly {
namespace {

// The value of one digit in `base` (10 or 16), or -1 for a character that is none.
int DigitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool StartsWith(const std::string& text, std::size_t at, const char* prefix) {
  return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

bool ParseInt32(const std::string& text, std::int32_t* value) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return false;

  bool negative = false;
  if (text[at] == '+' || text[at] == '-') {
    negative = text[at] == '-';
    ++at;
  }

  int base = 10;
  if (StartsWith(text, at, "$") || StartsWith(text, at, "x") || StartsWith(text, at, "X")) {
    base = 16;
    at += 1;
  } else if (StartsWith(text, at, "0x") || StartsWith(text, at, "0X")) {
    base = 16;
    at += 2;
  }
  if (at == text.size()) return false;

  // Digits alone from here, so a second sign is refused with the rest. Past 2^32 the numeral is
  // out of range in either base, so the magnitude stops growing there and cannot overflow.
  const std::uint64_t beyond = std::uint64_t{1} << 32;
  std::uint64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = DigitValue(text[at], base);
    if (digit < 0) return false;
    magnitude = std::min(
        beyond, magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit));
  }

  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) return false;
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    *value = static_cast<std::int32_t>(bits);
    return true;
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return false;
  const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
  *value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
  return true;
}

EConvertError::EConvertError(std::string text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(std::move(text)) {}

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!ParseInt32(text, &value)) throw EConvertError(text);
  return value;
}

}  // namespace quembly
