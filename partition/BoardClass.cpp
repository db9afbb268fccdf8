#include "partition/BoardClass.h"

#include <limits>

#include "partition/PartitionRun.h"

namespace quembly {
namespace {

// Every plan and every limit with its name and its short name, in one place.
struct PlanNames {
  Plan plan;
  const char* name;
  const char* slug;
};
constexpr PlanNames kPlanNames[] = {
    {Plan::TwoRows, "2 rows", "2-rows"},
    {Plan::ThreeRows, "3 rows", "3-rows"},
    {Plan::Standard, "standard", "standard"},
    {Plan::Fallback, "fallback", "fallback"},
    {Plan::FourByFourCorner, "4x4 corner", "4x4"},
    {Plan::NineteenCellCorner, "19-cell corner", "19-cell"},
    {Plan::FiveByNineCorner, "5x9 corner", "5x9"},
};

struct LimitNames {
  LimitRegime limit;
  const char* name;
  const char* slug;
};
// The short names read without a key to F: "max" is F, the most pieces the board takes.
constexpr LimitNames kLimitNames[] = {
    {LimitRegime::Empty, "empty", "empty"},
    {LimitRegime::One, "k 1", "one-piece"},
    {LimitRegime::Merged, "merge step", "merged"},
    {LimitRegime::CutShort, "cut short", "cut-short"},
    {LimitRegime::OneBelowFull, "F - 1", "one-below-max"},
    {LimitRegime::Full, "full", "at-max"},
    {LimitRegime::AboveFull, "above F", "above-max"},
};

// Found by value, not by position, so the table need not follow the enum's order; it puts Fallback
// before the corner plans.
const PlanNames& NamesOf(Plan plan) {
  for (const PlanNames& names : kPlanNames) {
    if (names.plan == plan) return names;
  }
  // A value with no row gets the first row's names, so a new plan needs a row here.
  return kPlanNames[0];
}

const LimitNames& NamesOf(LimitRegime limit) {
  for (const LimitNames& names : kLimitNames) {
    if (names.limit == limit) return names;
  }
  return kLimitNames[0];
}

}  // namespace

const char* PlanName(Plan plan) {
  return NamesOf(plan).name;
}

const char* LimitName(LimitRegime limit) {
  return NamesOf(limit).name;
}

const char* PlanSlug(Plan plan) {
  return NamesOf(plan).slug;
}

const char* LimitSlug(LimitRegime limit) {
  return NamesOf(limit).slug;
}

BoardClass ClassOfFullBoard(std::int32_t m, std::int32_t n) {
  // The 0 is never read: with this k the count comes from the board built.
  return ClassOfBoard(m, n, std::numeric_limits<std::int32_t>::max(), 0);
}

BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k) {
  return ClassOfBoard(m, n, k, ClassOfFullBoard(m, n).fullCount);
}

BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k, std::int32_t fullCount) {
  // Built on a board of its own, so that the caller's PieceGrid stays as it was.
  PieceBoard board;
  const partition_run::PartitionRun run = partition_run::RunPhases(board, m, n, k);
  BoardClass found;
  found.trace = run.trace;
  // Without a limit the board itself tells F.
  found.fullCount =
      k == std::numeric_limits<std::int32_t>::max() ? LargestPiece(board, m, n) : fullCount;
  const PlanChoice choice = partition_run::ChoosePlanKind(m, n, k);
  found.plan = choice.plan;
  found.exchanged = choice.exchanged;
  found.refused = choice.refused;
  found.tooFewColumns = choice.tooFewColumns;
  const std::int32_t F = found.fullCount;
  // The order matters where ranges meet: with F = 2, k = 1 is also F - 1 but counts as One.
  if (k < 1) {
    found.limit = LimitRegime::Empty;
  } else if (k == 1) {
    found.limit = LimitRegime::One;
  } else if (k > F) {
    found.limit = LimitRegime::AboveFull;
  } else if (k == F) {
    found.limit = LimitRegime::Full;
  } else if (k == F - 1) {
    found.limit = LimitRegime::OneBelowFull;
  } else {
    // NextPiece - 1 is the last number handed out. On a 6 by 6 board, k = 7 ends at 8, one over,
    // so it is Merged; k = 8 is not exceeded, so it is CutShort.
    found.limit = run.NextPiece - 1 > k ? LimitRegime::Merged : LimitRegime::CutShort;
  }
  return found;
}

}  // namespace quembly
