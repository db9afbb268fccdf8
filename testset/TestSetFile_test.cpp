/*
 * Checks the list functions on text in memory, without a file: which lines count as cases, how a
 * case's line reads, and how it is appended.
 */
#include "testset/TestSetFile.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(TestSetFileTest, CasesAreCountedAndFoundByTheirNumbers) {
  const char* list =
      "# n m k\n"
      "7 9 16  # 5x9 corner exchanged, merge step\n"
      "\n"
      "$7 9 0x10\r\n"  // the same case, written another way
      "2 3 5000\n"
      "2 2 5\n"      // no case: refused by the input rules
      "4 7 5000 9";  // no case: four numbers
  // The two spellings of 7 9 16 both count, as repeated cases are not merged.
  EXPECT_EQ(CasesInList(list), 3u);
  // BoardInput takes m before n, while a line has n first: {9, 7, 16} is the line "7 9 16".
  EXPECT_TRUE(ListHolds(list, {9, 7, 16}));
  EXPECT_TRUE(ListHolds(list, {3, 2, 5000}));
  EXPECT_FALSE(ListHolds(list, {9, 7, 15}));
  EXPECT_FALSE(ListHolds(list, {7, 4, 5000}));
  EXPECT_EQ(CasesInList(""), 0u);
}

TEST(TestSetFileTest, ACaseLineSaysWhatItCoversAndGoesLast) {
  EXPECT_EQ(CaseLine({9, 5, 8}),
            "5 9 8  # 5x9 corner exchanged, merge step; merge step: into the hit's neighbour; "
            "5x9 corner: the limit stops in the middle of the corner's blocks\n");
  EXPECT_EQ(CaseLine({3, 2, 5000}), "2 3 5000  # 2 rows, above F; n 2; m 3\n");
  EXPECT_EQ(WithLine("", "2 3 1\n"), "2 3 1\n");
  EXPECT_EQ(WithLine("# mine", "2 3 1\n"), "# mine\n2 3 1\n");
  EXPECT_EQ(WithLine("4 7 5\n", "2 3 1\n"), "4 7 5\n2 3 1\n");
}

}  // namespace
}  // namespace quembly
