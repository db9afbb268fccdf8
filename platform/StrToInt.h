// Reading a typed number: the one text-to-integer rule shared by the window's boxes and
// quembly-gen. Accepts leading blanks, one sign, and a decimal or hexadecimal ($, x, X, 0x, 0X)
// numeral that fits 32 bits; everything else is refused with EConvertError.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quembly {

// A text that is not a whole number by the rule above.
class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(std::string text);
  // The text that was refused, as it was given.
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Returns the value of `text`; hexadecimal is read as 32-bit two's complement, and a minus sign
// before it negates with wrap-around. Throws EConvertError when the text is not valid.
std::int32_t StrToInt(std::string_view text);

}  // namespace quembly
