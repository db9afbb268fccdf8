#include "platform/Quote.h"

namespace quembly {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the UTF-8 sequence of printable characters that starts at `at` in `text`, or 0
// when it is not one: a bad sequence or a C1 control (U+0080 to U+009F), which terminals may
// act on.
std::size_t PrintableUtf8(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || length > text.size() - at) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;   // C1 controls
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;  // surrogates
  if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  return length;
}

// The code point of the valid UTF-8 sequence of `length` bytes that starts at `at` in `text`.
char32_t CodePoint(const std::string& text, std::size_t at, std::size_t length) {
  static const unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(text[at]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return point;
}

// Characters that print nothing or turn the line around: a BOM, zero-width spaces and joiners,
// the bidirectional marks, embeddings, overrides and isolates, and the invisible tags. Shown as
// is, they would hide a wrong byte or reorder the message around them.
bool Invisible(char32_t point) {
  return point == 0xAD || point == 0x61C || point == 0x180E ||
         (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) ||
         (point >= 0x2060 && point <= 0x206F) || point == 0xFEFF ||
         (point >= 0xFFF9 && point <= 0xFFFB) || (point >= 0xE0000 && point <= 0xE007F);
}

}  // namespace

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = PrintableUtf8(text, i);
      const char32_t point = length > 0 ? CodePoint(text, i, length) : 0;
      if (length > 0 && Invisible(point)) {
        std::string digits;
        for (char32_t rest = point; rest != 0; rest >>= 4)
          digits.insert(digits.begin(), kHex[rest & 15]);
        quoted += "\\u{" + digits + "}";
        i += length;
        continue;
      }
      if (length > 0) {
        quoted.append(text, i, length);
        i += length;
        continue;
      }
    }
    switch (c) {
      case '\0':
        quoted += "\\0";
        break;
      case '\t':
        quoted += "\\t";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case 0x1B:
        quoted += "\\e";
        break;
      case '\'':
        quoted += "\\'";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          quoted += "\\x";
          quoted += kHex[c >> 4];
          quoted += kHex[c & 15];
        } else {
          quoted += static_cast<char>(c);
        }
    }
    ++i;
  }
  return quoted + "'";
}

}  // namespace quembly
