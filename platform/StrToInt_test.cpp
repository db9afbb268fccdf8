/*
 * Checks ParseInt32 through a table of texts with their expected readings, then two promises the
 * table cannot show: a refusal leaves the output untouched, and StrToInt throws an error that
 * carries the text. The table stores a refusal as an empty optional, so one comparison covers both
 * outcomes.
 */
#include "platform/StrToInt.h"

#include <optional>

#include <gtest/gtest.h>

namespace quembly {
namespace {

struct Case {
  const char* text;
  std::optional<std::int32_t> value;  // nothing: the text is refused
};

constexpr std::nullopt_t kRefused = std::nullopt;

// Some rows differ only in what precedes the digits. "$000000000FF" is 255 because leading zeros
// add nothing to the magnitude, while "000000000FF" stays decimal and fails at F. "00x1F" has no
// prefix at its start, so its x is a bad digit. "-$FFFFFFFF" gives 1, as 0 - 0xFFFFFFFF wraps in
// 32 bits.
const Case kCases[] = {
    // The examples of the boxes' rule.
    {"007", 7},
    {"+5", 5},
    {"$64", 100},
    {"0x1F", 31},
    {"x10", 16},
    {"1e3", kRefused},
    {"12.0", kRefused},
    {"--5", kRefused},
    {"0x", kRefused},
    // Blanks: spaces before only.
    {" 7", 7},
    {"   -7", -7},
    {"7 ", kRefused},
    {"\t7", kRefused},
    {"- 5", kRefused},
    {"", kRefused},
    {"   ", kRefused},
    {"-", kRefused},
    {"+", kRefused},
    {"$", kRefused},
    {"0X", kRefused},
    // Decimal limits.
    {"2147483647", 2147483647},
    {"2147483648", kRefused},
    {"-2147483648", INT32_MIN},
    {"-2147483649", kRefused},
    {"0000000000002147483647", 2147483647},
    {"99999999999999999999", kRefused},
    {"-0", 0},
    {"000000000FF", kRefused},
    // Hexadecimal: eight significant digits, two's complement, wrapping minus.
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},
    {"$80000000", INT32_MIN},
    {"$100000000", kRefused},
    {"$000000000FF", 255},
    {"0xabcdef", 0xabcdef},
    {"XaBc", 0xabc},
    {"-$10", -16},
    {"-0x80000000", INT32_MIN},
    {"-$FFFFFFFF", 1},
    {"+x1", 1},
    {"$+5", kRefused},
    {"0x-5", kRefused},
    {"$G", kRefused},
    {"0x1F ", kRefused},
    {"00x1F", kRefused},
};

// ParseInt32's answer as one value: nothing when it refuses the text.
std::optional<std::int32_t> Parsed(const std::string& text) {
  std::int32_t value = 0;
  if (!ParseInt32(text, &value)) return std::nullopt;
  return value;
}

TEST(ParseInt32Test, ReadsExactlyTheBoxesSyntax) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    EXPECT_EQ(Parsed(c.text), c.value);
  }
}

TEST(ParseInt32Test, ARefusedTextLeavesTheValueAlone) {
  std::int32_t value = 42;
  // Two digits are read before the x fails, but they gather in a local; *value is written only
  // once the whole text is accepted.
  EXPECT_FALSE(ParseInt32("12x", &value));
  EXPECT_EQ(value, 42);
}

TEST(StrToIntTest, GivesTheValueOrThrowsNamingTheText) {
  EXPECT_EQ(StrToInt("-$10"), -16);
  try {
    (void)StrToInt("7 ");
    FAIL() << "accepted a trailing blank";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Text(), "7 ");
    EXPECT_STREQ(error.what(), "'7 ' is not a valid integer value");
  }
}

}  // namespace
}  // namespace quembly
