#include "platform/StrToInt.h"

#include <charconv>

namespace quembly {
namespace {

// string_view::starts_with, which C++17 lacks: this file is also compiled into the one-file
// reference solution, which must build as C++17.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);

  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }

  int base = 10;
  if (StartsWith(text, "$") || StartsWith(text, "x") || StartsWith(text, "X")) {
    base = 16;
    text.remove_prefix(1);
  } else if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
    base = 16;
    text.remove_prefix(2);
  }

  // Read as unsigned, from_chars takes neither sign, so a second sign is refused with the rest;
  // a numeral beyond 64 bits is out of range, and so beyond 32 bits too.
  std::uint64_t magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;

  if (base == 16) {
    if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(magnitude);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

EConvertError::EConvertError(std::string text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(std::move(text)) {}

std::int32_t StrToInt(std::string_view text) {
  const std::optional<std::int32_t> value = ParseInt32(text);
  if (!value) throw EConvertError(std::string(text));
  return *value;
}

}  // namespace quembly
