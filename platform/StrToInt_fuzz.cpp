// Fuzzing the typed-number reader: it never crashes, it accepts exactly the texts that a second,
// independent reading accepts, with the same value, and a minus before hexadecimal wraps.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/StrToInt.h"

namespace {

// The same rule read another way: the standard library's digit parsing on the parts of the text.
std::optional<std::int32_t> Reference(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with("$") || text.starts_with("x") || text.starts_with("X")) {
    base = 16;
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty() || text[0] == '+' || text[0] == '-') return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (base == 16) {
    if (value > 0xFFFFFFFFu) return std::nullopt;
    auto bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
  }
  if (value > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value)
                                            : static_cast<std::int64_t>(value));
}

std::optional<std::int32_t> Read(std::string_view text) {
  try {
    return quembly::StrToInt(text);
  } catch (const quembly::EConvertError&) {
    return std::nullopt;
  }
}

void Fail(std::string_view text, const char* what) {
  std::fprintf(stderr, "\"%.*s\": %s\n", static_cast<int>(text.size()), text.data(), what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::int32_t> value = Read(text);
  if (value != Reference(text)) Fail(text, "differs from the second reading");

  // Minus before an accepted hexadecimal text: the 32-bit wrap of its value.
  const std::size_t start = text.find_first_not_of(' ');
  if (value && start != std::string_view::npos && text[start] == '-') {
    const std::string_view unsigned_text = text.substr(start + 1);
    const std::optional<std::int32_t> plain = Read(unsigned_text);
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
