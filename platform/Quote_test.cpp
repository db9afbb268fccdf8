#include "platform/Quote.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(QuotedTest, NothingATerminalActsOnGetsThrough) {
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"4 7", "'4 7'"},
      {std::string("4\0", 2), "'4\\0'"},
      {"\x1b[31mX", "'\\e[31mX'"},
      {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
      {"it's a \\", "'it\\'s a \\\\'"},
      {"\x7f\x01", "'\\x7f\\x01'"},
      {"T\xc3\xbckke", "'T\xc3\xbckke'"},  // UTF-8 stays as it is
      {"\xc2\x9b"
       "31m",
       "'\\xc2\\x9b31m'"},                           // a C1 control (CSI) does not
      {"\xc2\x9f\xc2\xa0", "'\\xc2\\x9f\xc2\xa0'"},  // the last C1, then a no-break space
      {"\xff\xc3", "'\\xff\\xc3'"},                  // nor bytes that are no UTF-8
      {"\xef\xbb\xbf"
       "4",
       "'\\u{feff}4'"},  // a BOM is shown
      {"4\xe2\x80\x8b"
       "7",
       "'4\\u{200b}7'"},  // and a zero-width space
      {"\xe2\x80\xae"
       "7 4",
       "'\\u{202e}7 4'"},                    // and a right-to-left override
      {"\xf3\xa0\x80\x81", "'\\u{e0001}'"},  // and an invisible tag
      {"\xe2\x80\x94", "'\xe2\x80\x94'"},    // a dash is a printable character
      {"", "''"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Quoted(c.text), c.shown);
}

}  // namespace
}  // namespace quembly
