// Reading a typed number: the one text-to-integer rule shared by the window's boxes and
// quembly-gen. Accepts leading blanks, one sign, and a decimal or hexadecimal ($, x, X, 0x, 0X)
// numeral that fits 32 bits; nothing else.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace quembly {

// True with the value of `text` in *value when the text is a number by the rule above; false,
// *value untouched, when it is not. Hexadecimal is read as 32-bit two's complement; a minus
// before it negates with wrap-around. C++14, as the one-file solution is made of it.
[[nodiscard]] bool ParseInt32(const std::string& text, std::int32_t* value);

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
[[nodiscard]] std::int32_t StrToInt(const std::string& text);

}  // namespace quembly
