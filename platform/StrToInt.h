// Reading a typed number: the one text-to-integer rule shared by the window's boxes and
// quembly-gen. Accepts leading blanks, one sign, and a decimal or hexadecimal ($, x, X, 0x, 0X)
// numeral that fits 32 bits; nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quembly {

// The value of `text` by the rule above, or nothing when the text is not such a number.
// Hexadecimal is read as 32-bit two's complement; a minus before it negates with wrap-around.
[[nodiscard]] std::optional<std::int32_t> ParseInt32(std::string_view text);

// A text that is not a whole number by the rule above.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(std::string text);
  // The text that was refused, as it was given.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// ParseInt32 for a caller to whom a refused text is a failure: throws EConvertError instead.
[[nodiscard]] std::int32_t StrToInt(std::string_view text);

}  // namespace quembly
