#include "judge/Constraints.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

// Each value's line as BAPCtools' own validators write it: whether the least and the most seen
// hit the bounds, then the least, the most and the bounds.
TEST(ConstraintsTextTest, EachBoundHitOrNot) {
  EXPECT_EQ(ConstraintsText({{"n", 2, 100, 2, 100}, {"m", 3, 100, 4, 99}, {"k", -5, 5, -5, 4}}),
            "quembly:n n 1 1 2 100 2 100\n"
            "quembly:m m 0 0 4 99 3 100\n"
            "quembly:k k 1 0 -5 4 -5 5\n");
}

TEST(ConstraintsFileArgumentTest, ThePathAfterTheOptionAmongTheLaterArguments) {
  char program[] = "validator", option[] = "--constraints_file", path[] = "c.txt", other[] = "x";
  char* args[] = {program, option, path};
  EXPECT_EQ(ConstraintsFileArgument(3, args, 1), "c.txt");
  char* later[] = {program, other, option, path};
  EXPECT_EQ(ConstraintsFileArgument(4, later, 1), "c.txt");
  EXPECT_EQ(ConstraintsFileArgument(3, args, 2), "");  // from past the option
  char* last[] = {program, path, option};
  EXPECT_EQ(ConstraintsFileArgument(3, last, 1), "");  // no path after it
}

}  // namespace
}  // namespace quembly
