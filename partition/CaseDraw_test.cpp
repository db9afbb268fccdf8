#include "partition/CaseDraw.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

// The same seed draws the same case everywhere: these are what the packages' generator and
// --per-class print, and a change to the stream changes every package's drawn cases.
TEST(CaseDrawTest, ASeedDrawsTheSameCaseOfItsClass) {
  const struct {
    std::uint64_t seed;
    const char* slug;
    std::int32_t n, m, k;
  } cases[] = {
      {3, "5x9-exchanged-merged", 47, 93, 1444},
      {0, "2-rows-at-max", 2, 98, 65},
      {7, "fallback-above-max", 17, 3, 1786382232},
      {2147483647, "19-cell-one-below-max", 85, 37, 1047},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slug);
    PlanClass plan;
    ASSERT_TRUE(ReadPlanClassSlug(c.slug, plan));
    const DrawnCase drawn = DrawCaseOfClass(c.seed, plan, 0);
    ASSERT_TRUE(drawn.found);
    EXPECT_EQ(drawn.n, c.n);
    EXPECT_EQ(drawn.m, c.m);
    EXPECT_EQ(drawn.k, c.k);
    const BoardClass found = ClassOfBoard(drawn.m, drawn.n, drawn.k);
    EXPECT_EQ(PlanClassSlug({found.plan, found.exchanged, found.limit}), c.slug);
  }
  const DrawnCase any = DrawAnyCase(99);
  EXPECT_EQ(any.n, 89);
  EXPECT_EQ(any.m, 4);
  EXPECT_EQ(any.k, 1013156820);
}

// Each slug reads back as its class; a name of no class, and a class no board meets, give none.
TEST(CaseDrawTest, SlugsReadBackAndAClassOfNoBoardDrawsNone) {
  for (const Plan kind : kPlans) {
    for (const bool exchanged : {false, true}) {
      for (const LimitRegime limit : kLimits) {
        PlanClass read;
        ASSERT_TRUE(ReadPlanClassSlug(PlanClassSlug({kind, exchanged, limit}), read));
        EXPECT_EQ(read.plan, kind);
        EXPECT_EQ(read.exchanged, exchanged);
        EXPECT_EQ(read.limit, limit);
      }
    }
  }
  PlanClass plan;
  EXPECT_FALSE(ReadPlanClassSlug("5x9-sideways-merge", plan));
  EXPECT_FALSE(ReadPlanClassSlug("", plan));
  ASSERT_TRUE(ReadPlanClassSlug("4x4-one-piece", plan));  // a corner plan needs k of 5 or more
  EXPECT_FALSE(DrawCaseOfClass(1, plan, 0).found);
}

}  // namespace
}  // namespace quembly
