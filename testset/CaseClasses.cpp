#include "testset/CaseClasses.h"

#include <climits>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"

namespace quembly {
namespace {

// A corner of the ranges, and whether a case stands on it: `built` when its board is not empty,
// `full` when it is laid in full.
struct CornerClass {
  const char* name;
  bool (*meets)(const BoardInput& input, bool built, bool full);
};
constexpr CornerClass kCorners[] = {
    {"n 2", [](const BoardInput& in, bool built, bool) { return in.n == MinRows && built; }},
    {"n 100", [](const BoardInput& in, bool built, bool) { return in.n == GridSize && built; }},
    {"m 3", [](const BoardInput& in, bool built, bool) { return in.m == MinColumns && built; }},
    {"m 100", [](const BoardInput& in, bool built, bool) { return in.m == GridSize && built; }},
    {"100 by 100", [](const BoardInput& in, bool,
                      bool full) { return in.n == GridSize && in.m == GridSize && full; }},
    {"k -2147483648", [](const BoardInput& in, bool, bool) { return in.k == INT32_MIN; }},
    {"k 2147483647", [](const BoardInput& in, bool, bool) { return in.k == INT32_MAX; }},
};

// The classes of a case that are not its plan and limit: the residues of a board laid in full
// (an empty or cut board shows little of its plan), and the corners of the ranges.
std::vector<std::string> RangeClasses(const BoardInput& input, LimitRegime limit) {
  std::vector<std::string> classes;
  const bool full = limit == LimitRegime::Full || limit == LimitRegime::AboveFull;
  if (input.n >= 4 && full) classes.push_back(ResidueClassName(input.n % 6, input.m % 6));
  const bool built = limit != LimitRegime::Empty;
  for (const CornerClass& corner : kCorners) {
    if (corner.meets(input, built, full)) classes.push_back(corner.name);
  }
  return classes;
}

}  // namespace

std::string PlanClassName(const BoardClass& found) {
  return std::string(PlanName(found.plan)) + (found.exchanged ? " exchanged" : "") + ", " +
         LimitName(found.limit);
}

std::string ClassSlug(const BoardClass& found) {
  return std::string(PlanSlug(found.plan)) + (found.exchanged ? "-exchanged" : "") + "-" +
         LimitSlug(found.limit);
}

std::string ResidueClassName(int nModSix, int mModSix) {
  return "n mod 6 = " + std::to_string(nModSix) + ", m mod 6 = " + std::to_string(mModSix);
}

std::vector<std::string> AllClassNames(const std::set<std::string>& planClassesMet) {
  // The plan classes first, in the order of plans and limits, then the others as they come.
  std::vector<std::string> ordered;
  for (const Plan plan : kPlans) {
    for (const bool exchanged : {false, true}) {
      for (const LimitRegime limit : kLimits) {
        const std::string name = PlanClassName({plan, exchanged, limit, 0});
        if (planClassesMet.count(name) != 0) ordered.push_back(name);
      }
    }
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b)
      ordered.push_back(ResidueClassName(a, b));
  }
  for (const CornerClass& corner : kCorners)
    ordered.push_back(corner.name);
  return ordered;
}

std::vector<std::string> ClassesOf(const BoardInput& input) {
  const BoardClass found = ClassOfBoard(input.m, input.n, input.k);
  std::vector<std::string> classes = {PlanClassName(found)};
  for (std::string& name : RangeClasses(input, found.limit))
    classes.push_back(std::move(name));
  return classes;
}

}  // namespace quembly
