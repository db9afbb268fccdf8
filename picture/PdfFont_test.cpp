#include "picture/PdfFont.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(DecodeUtf8Test, EachCharacterOnceAndAStrayByteAsItself) {
  const struct {
    const char* text;
    std::u32string decoded;
  } cases[] = {
      {"n = 7", U"n = 7"},
      {"\xc3\xa9t\xc3\xa9", U"\u00e9t\u00e9"},  // two bytes
      {"\xe2\x89\xa4 100", U"\u2264 100"},      // three
      {"\xf0\x9d\x84\x9e", U"\U0001D11E"},      // four
      {"a\xff"
       "b",
       U"a\u00ffb"},                  // a byte that starts nothing
      {"\xe2\x89", U"\u00e2\u0089"},  // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeUtf8(c.text), c.decoded);
  }
}

// A character keeps its code however often it is shown; past 255 of them the rest show as "?".
TEST(PdfFontTest, EachCharacterOneCodeAndAQuestionMarkPastTheLast) {
  PdfFont font(FontStyle::Sans);
  EXPECT_FALSE(font.Used());
  EXPECT_EQ(font.Show(U"1213"), "<01020103>");
  EXPECT_TRUE(font.Used());
  for (char32_t c = 0x100; c < 0x100 + 252; ++c)
    (void)font.Show(std::u32string(1, c));
  EXPECT_EQ(font.Show(U"?"), "<FF>");  // the 255th
  EXPECT_EQ(font.Show(U"\u4e00"), "<FF>");
  // Three objects and one for each glyph: the font, its map back to the text, the drawings.
  EXPECT_EQ(font.Objects(6).size(), 2u + 255u);
  EXPECT_GT(font.Width(U"12", 10), 0);
}

}  // namespace
}  // namespace quembly
