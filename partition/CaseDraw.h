// Drawing a case of a class of plan and limit ("5x9-exchanged-merged") from a seed, the same on
// every machine and every compiler, so that quembly-gen's drawn cases and the packages' own
// generator draw alike. C++14, as the one-file generator is made of it.
#pragma once

#include <cstdint>
#include <string>

#include "partition/BoardClass.h"

namespace quembly {

// A class of a plan and a limit: what --per-class draws cases of.
struct PlanClass {
  Plan plan = Plan::Standard;
  bool exchanged = false;
  LimitRegime limit = LimitRegime::Full;
};

// The class's short name, as BAPCtools names cases: "5x9-exchanged-merged".
[[nodiscard]] std::string PlanClassSlug(const PlanClass& plan);

// The class that `slug` names; false where it names none.
[[nodiscard]] bool ReadPlanClassSlug(const std::string& slug, PlanClass& plan);

// A drawn case: m columns, n rows, the limit k; `found` false where no case was drawn.
struct DrawnCase {
  std::int32_t m = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
  bool found = false;
};

// Case `index` (from 0) of the class by `seed`: a board drawn, then k within the limit's range
// on it, until the case meets the class; not found where many draws meet none (a class no
// board meets, such as "4x4-one-piece").
[[nodiscard]] DrawnCase DrawCaseOfClass(std::uint64_t seed, const PlanClass& plan,
                                        std::uint64_t index);

// A case of any class by `seed`: a board drawn, a limit drawn, and k within its range.
[[nodiscard]] DrawnCase DrawAnyCase(std::uint64_t seed);

}  // namespace quembly
