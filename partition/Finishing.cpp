// Finishing the partition: empty cells join a neighbouring piece, one merge brings the largest
// number back to the limit when the last block went one over it, and a transposed plan is
// turned back. W and H are the plan board's columns and rows, as in the tiling plan.
#include <algorithm>

#include "partition/PartitionRun.h"

namespace quembly {
namespace partition_run {

void FillEmptyCells(const PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  for (std::int32_t x = 1; x <= W; ++x) {
    for (std::int32_t y = 1; y <= H; ++y) {
      std::int32_t& cell = run.grid.at(x, y);
      if (cell != 0) continue;
      if (x > 1) {
        cell = run.grid.at(x - 1, y);
      } else if (y > 1) {
        cell = run.grid.at(1, y - 1);
      }
      // Cell (1, 1) has nothing to copy from; it is empty only when k < 1 placed nothing, and
      // then the whole board stays 0.
    }
  }
}

MergeHit MergeOverLimit(const PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  const std::int32_t offset = run.PairOffset;
  auto pair = [offset](std::int32_t number) { return (number + offset) / 2; };

  std::int32_t MergeFrom = 0;
  std::int32_t MergeInto = 0;
  bool hit = false;
  MergeHit how = MergeHit::NoHit;
  for (std::int32_t x = 1; x <= W - 1 && !hit; ++x) {
    for (std::int32_t y = 1; y <= H - 1; ++y) {
      const std::int32_t v = run.grid.at(x, y);
      const std::int32_t below = run.grid.at(x, y + 1);
      const std::int32_t right = run.grid.at(x + 1, y);
      if (pair(below) == pair(v) && pair(right) == pair(v)) continue;
      hit = true;
      MergeFrom = v;
      // Always 1 before halving, whatever PairOffset is: with PairOffset 0 this can name the
      // other neighbour than the one that made the hit, even v's own block or piece. Kept so on
      // purpose: every case ever written was made by this rule, and the same n, m and k must
      // give the same board.
      const bool intoRight = (below - 1) / 2 == (v - 1) / 2;
      MergeInto = intoRight ? right : below;
      const bool intoHit = pair(MergeInto) != pair(v);
      how = MergeInto == v ? MergeHit::SamePiece
            : intoHit      ? MergeHit::HitNeighbour
                           : MergeHit::OtherNeighbour;
      if (MergeInto > MergeFrom) SwapValues(MergeInto, MergeFrom);
      break;
    }
  }

  // Without a hit there is no MergeInto, and every positive number is lowered by one.
  for (std::int32_t x = 1; x <= W; ++x) {
    for (std::int32_t y = 1; y <= H; ++y) {
      std::int32_t& cell = run.grid.at(x, y);
      if (hit && cell == MergeFrom) {
        cell = MergeInto;
      } else if (cell > MergeFrom) {
        --cell;
      }
    }
  }
  return how;
}

void TurnBack(PartitionRun& run) {
  SwapValues(run.m, run.n);
  // Transposing the whole grid; outside the square of the board's longer side every cell is 0
  // and stays 0, so the square is all that needs exchanging.
  const int side = std::max(run.m, run.n);
  for (int a = 1; a <= side; ++a) {
    for (int b = a + 1; b <= side; ++b) {
      SwapValues(run.grid.at(a, b), run.grid.at(b, a));
    }
  }
}

}  // namespace partition_run
}  // namespace quembly
