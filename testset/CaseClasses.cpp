#include "testset/CaseClasses.h"

#include <climits>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"

namespace quembly {
namespace {

// The classes of a case that are not its plan and limit: the residues of a board laid in full
// (an empty or cut board shows little of its plan), and the corners of the ranges.
std::vector<std::string> RangeClasses(const BoardInput& input, LimitRegime limit) {
  std::vector<std::string> classes;
  const bool full = limit == LimitRegime::Full || limit == LimitRegime::AboveFull;
  if (input.n >= 4 && full) {
    classes.push_back("n mod 6 = " + std::to_string(input.n % 6) +
                      ", m mod 6 = " + std::to_string(input.m % 6));
  }
  const bool built = limit != LimitRegime::Empty;
  if (input.n == MinRows && built) classes.push_back("n 2");
  if (input.n == GridSize && built) classes.push_back("n 100");
  if (input.m == MinColumns && built) classes.push_back("m 3");
  if (input.m == GridSize && built) classes.push_back("m 100");
  if (input.n == GridSize && input.m == GridSize && full) classes.push_back("100 by 100");
  if (input.k == INT32_MIN) classes.push_back("k -2147483648");
  if (input.k == INT32_MAX) classes.push_back("k 2147483647");
  return classes;
}

}  // namespace

std::string PlanClassName(const BoardClass& found) {
  return std::string(PlanName(found.plan)) + (found.exchanged ? " exchanged" : "") + ", " +
         LimitName(found.limit);
}

std::vector<std::string> ClassesOf(const BoardInput& input) {
  const BoardClass found = ClassOfBoard(input.m, input.n, input.k);
  std::vector<std::string> classes = {PlanClassName(found)};
  for (std::string& name : RangeClasses(input, found.limit))
    classes.push_back(std::move(name));
  return classes;
}

}  // namespace quembly
