#include "partition/BuildPartition.h"

#include <cstdint>
#include <limits>

#include "partition/BoardClass.h"
#include "partition/PartitionRun.h"

namespace quembly {

namespace partition_run {

PartitionRun RunPhases(std::int32_t m, std::int32_t n, std::int32_t k) {
  PieceGrid = PieceBoard{};   // phase 1: clear the whole grid
  PartitionRun run(m, n, k);  // phase 2: the run's start values
  ChoosePlan(run);            // phase 3
  LayBlocks(run);             // phase 4
  ApplyFixUps(run);           // phase 5
  FillEmptyCells(run);        // phase 6
  // Phase 7 when NextPiece > k + 1, written so that k + 1 cannot overflow.
  if (run.NextPiece - 1 > k) MergeOverLimit(run);
  const PartitionRun ended = run;
  if (run.Transposed) TurnBack(run);  // phase 8
  return ended;
}

}  // namespace partition_run

using namespace partition_run;

void BuildPartition(std::int32_t m, std::int32_t n, std::int32_t k) {
  (void)RunPhases(m, n, k);
}

BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k) {
  (void)RunPhases(m, n, std::numeric_limits<std::int32_t>::max());
  BoardClass found;
  found.fullCount = LargestPiece(PieceGrid, m, n);
  const PartitionRun run = RunPhases(m, n, k);
  const PlanChoice choice = ChoosePlanKind(m, n, k);
  found.plan = choice.plan;
  found.exchanged = choice.exchanged;
  const std::int32_t F = found.fullCount;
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
    found.limit = run.NextPiece - 1 > k ? LimitRegime::Merged : LimitRegime::CutShort;
  }
  return found;
}

const char* PlanName(Plan plan) {
  switch (plan) {
    case Plan::TwoRows:
      return "2 rows";
    case Plan::ThreeRows:
      return "3 rows";
    case Plan::Standard:
      return "standard";
    case Plan::FourByFourCorner:
      return "4x4 corner";
    case Plan::NineteenCellCorner:
      return "19-cell corner";
    case Plan::FiveByNineCorner:
      return "5x9 corner";
  }
  return "?";
}

const char* LimitName(LimitRegime limit) {
  switch (limit) {
    case LimitRegime::Empty:
      return "empty";
    case LimitRegime::One:
      return "k 1";
    case LimitRegime::Merged:
      return "merge step";
    case LimitRegime::CutShort:
      return "cut short";
    case LimitRegime::OneBelowFull:
      return "F - 1";
    case LimitRegime::Full:
      return "full";
    case LimitRegime::AboveFull:
      return "above F";
  }
  return "?";
}

}  // namespace quembly
