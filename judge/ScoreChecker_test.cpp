#include "judge/ScoreChecker.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

// CMS takes a checker's message in printable ASCII alone: every other byte, DEL and the bytes of
// UTF-8 among them, is written as \xNN.
TEST(AsciiOnlyTest, PrintableAsciiStaysAndEveryOtherByteIsEscaped) {
  EXPECT_EQ(AsciiOnly("piece 2 is in two parts"), "piece 2 is in two parts");
  EXPECT_EQ(AsciiOnly(" ~"), " ~");
  EXPECT_EQ(AsciiOnly("a\x7f"
                      "b"),
            "a\\x7fb");
  EXPECT_EQ(AsciiOnly("\x1f\t\n"), "\\x1f\\x09\\x0a");
  EXPECT_EQ(AsciiOnly("T\xc3\xbckke"), "T\\xc3\\xbckke");
}

}  // namespace
}  // namespace quembly
