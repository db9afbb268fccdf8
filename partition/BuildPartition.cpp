#include "partition/BuildPartition.h"

#include "partition/PartitionRun.h"

namespace quembly {

using namespace partition_run;

void BuildPartition(std::int32_t m, std::int32_t n, std::int32_t k) {
  PieceGrid = PieceBoard{};
  PartitionRun run(m, n, k);
  ChoosePlan(run);
  LayBlocks(run);
  ApplyFixUps(run);
  FillEmptyCells(run);
  // NextPiece > k + 1, written so that k + 1 cannot overflow.
  if (run.NextPiece - 1 > k) MergeOverLimit(run);
  if (run.Transposed) TurnBack(run);
}

}  // namespace quembly
