// Fuzzing the typed-number reader: it never crashes, it accepts exactly the texts that a second,
// independent reading accepts, with the same value, and a minus before hexadecimal wraps.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/StrToInt.h"

namespace {

int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// The same rule read another way: one character at a time, counting significant hexadecimal
// digits and capping the decimal magnitude, as the rule is worded.
std::optional<std::int32_t> Reference(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ')
    ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    pos += 1;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos == text.size()) return std::nullopt;
  std::uint64_t value = 0;
  int significant = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) return std::nullopt;
    if (significant > 0 || digit != 0) ++significant;
    if (base == 16 && significant > 8) return std::nullopt;
    value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    if (value > (std::uint64_t{1} << 32)) value = std::uint64_t{1} << 32;
  }
  if (base == 16) {
    auto bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                            : static_cast<std::int64_t>(value));
}

void Fail(std::string_view text, const char* what) {
  std::fprintf(stderr, "\"%.*s\": %s\n", static_cast<int>(text.size()), text.data(), what);
  std::abort();
}

// ParseInt32's answer as one value, to compare with the second reading's.
std::optional<std::int32_t> Parsed(std::string_view text) {
  std::int32_t value = 0;
  if (!quembly::ParseInt32(std::string(text), &value)) return std::nullopt;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> value = Parsed(text);
  if (value != Reference(text)) Fail(text, "differs from the second reading");

  // Minus before an accepted hexadecimal text: the 32-bit wrap of its value.
  const std::size_t start = text.find_first_not_of(' ');
  if (value && start != std::string_view::npos && text[start] == '-') {
    const std::string_view unsigned_text = text.substr(start + 1);
    const std::optional<std::int32_t> plain = Parsed(unsigned_text);
    const bool hex =
        !unsigned_text.empty() &&
        (unsigned_text[0] == '$' || unsigned_text[0] == 'x' || unsigned_text[0] == 'X' ||
         unsigned_text.starts_with("0x") || unsigned_text.starts_with("0X"));
    if (hex &&
        (!plain || static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(*plain)) != *value)) {
      Fail(text, "a minus before hexadecimal does not wrap");
    }
  }
  return 0;
}
