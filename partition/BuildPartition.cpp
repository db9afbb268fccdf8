#include "partition/BuildPartition.h"

#include <cstdint>

#include "partition/PartitionRun.h"
#include "partition/PieceGrid.h"

namespace quembly {

namespace partition_run {

PartitionRun RunPhases(PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t k) {
  grid = PieceBoard{};              // phase 1: clear the whole grid
  PartitionRun run(grid, m, n, k);  // phase 2: the run's start values
  ChoosePlan(run);                  // phase 3
  LayBlocks(run);                   // phase 4
  ApplyFixUps(run);                 // phase 5
  FillEmptyCells(run);              // phase 6
  // Phase 7 when NextPiece > k + 1, written so that k + 1 cannot overflow.
  if (run.NextPiece - 1 > k) run.trace.merge = MergeOverLimit(run);
  run.trace.planKey = run.PlanKey;
  PartitionRun ended = run;
  if (run.Transposed) TurnBack(run);                                   // phase 8
  if (run.TwoSeeds) ended.trace.mended = MendSplitPieces(grid, m, n);  // phase 9
  return ended;
}

}  // namespace partition_run

void BuildPartition(std::int32_t m, std::int32_t n, std::int32_t k) {
  (void)partition_run::RunPhases(PieceGrid, m, n, k);
}

PieceBoard BuiltBoard(std::int32_t m, std::int32_t n, std::int32_t k) {
  BuildPartition(m, n, k);
  return PieceGrid;
}

}  // namespace quembly
