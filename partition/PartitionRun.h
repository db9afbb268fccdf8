// The state of one BuildPartition run, shared by its phases: the tiling plan (choice, block
// loops, fix-ups) and the finishing steps (fill, merge, turn). Internal to partition/.
#pragma once

#include <cstdint>
#include <utility>

#include "partition/BoardClass.h"
#include "partition/PieceGrid.h"

namespace quembly {
namespace partition_run {

struct PartitionRun {
  PieceBoard& grid;             // the board the run builds
  std::int32_t NextPiece = 1;   // first number of the next placed block
  std::int32_t PieceLimit = 0;  // a block is placed only while NextPiece <= PieceLimit
  std::int32_t m = 0;           // columns of the plan board (rows, once Transposed)
  std::int32_t n = 0;           // rows of the plan board (columns, once Transposed)
  std::int32_t PlanKey = 0;  // (n mod 6) * 10 + (m mod 6), or -1 for the two- and three-row plans
  bool Transposed = false;   // the plan works on the board with columns and rows exchanged
  std::int32_t WideColumns = 0, WideRows = 0;       // region 1: flat blocks
  std::int32_t NarrowStrips = 0, NarrowBlocks = 0;  // region 2: tall blocks at its right
  std::int32_t BottomBlocks = 0, BottomBands = 0;   // region 3: tall blocks below it
  std::int32_t PairOffset = 1;  // (number + PairOffset) / 2 is the same for a block's two pieces
  bool TwoSeeds = false;        // a number was written in two places apart: a corner plan's (1, 1)
  BlockGroup group = BlockGroup::Corner;  // the group of the blocks being laid
  RunTrace trace;                         // what the run did, for telling its class

  PartitionRun(PieceBoard& board, std::int32_t columns, std::int32_t rows, std::int32_t limit)
      : grid(board),
        PieceLimit(limit),
        m(columns),
        n(rows),
        PlanKey((rows % 6) * 10 + columns % 6) {}

  // Lays a block of pieces NextPiece and NextPiece + 1 with its top-left cell at (c, r): three
  // columns by two rows, or two by three when `Tall`; does nothing once NextPiece > PieceLimit.
  // True when it laid the block.
  bool PlaceBlock(std::int32_t c, std::int32_t r, bool Tall) {
    const int g = static_cast<int>(group);
    if (NextPiece > PieceLimit) {
      ++trace.skipped[g];
      return false;
    }
    const std::int32_t p = NextPiece;
    if (trace.placed[g]++ == 0) trace.firstPiece[g] = p;
    trace.lastPiece[g] = p;
    grid.at(c, r) = p;
    grid.at(c + 1, r) = p;
    grid.at(c, r + 1) = p;
    grid.at(c + 1, r + 1) = p + 1;
    if (Tall) {
      grid.at(c, r + 2) = p + 1;
      grid.at(c + 1, r + 2) = p + 1;
    } else {
      grid.at(c + 2, r) = p + 1;
      grid.at(c + 2, r + 1) = p + 1;
    }
    NextPiece = p + 2;
    return true;
  }
};

// Exchanges the values of `a` and `b`.
inline void SwapValues(std::int32_t& a, std::int32_t& b) {
  std::swap(a, b);
}

// Which plan the board of m columns and n rows takes under limit k, and whether it is built
// exchanged: the one table that phase 3 and ClassOfBoard read.
[[nodiscard]] PlanChoice ChoosePlanKind(std::int32_t m, std::int32_t n, std::int32_t k);
// Phase 3: chooses the plan from n, n mod 6 and m mod 6 and does what it does before the loops.
void ChoosePlan(PartitionRun& run);
// Phases 1 to 8 on `grid`; the run as it ended, before the turn back.
PartitionRun RunPhases(PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t k);
// Phase 4: the three block loops over regions 1, 2 and 3.
void LayBlocks(PartitionRun& run);
// Phase 5: the fix-up pieces of PlanKey 15, 51, 22, 25, 52 and 55.
void ApplyFixUps(PartitionRun& run);
// Phase 6: every empty cell takes the number on its left (in column 1, the number above).
void FillEmptyCells(const PartitionRun& run);
// Phase 7: joins one pair of touching pieces so that the largest number is PieceLimit again;
// gives how it chose them.
MergeHit MergeOverLimit(const PartitionRun& run);
// Phase 8: exchanges m and n back and transposes the whole grid.
void TurnBack(PartitionRun& run);
// Phase 9, after a corner plan: every number on more than one area through cell sides keeps its
// largest area (the first in column-by-column order among equals), and each other area takes
// the smallest number of the pieces it touches, pass after pass until each number is one area.
// Any other board is left as it is. True when it changed the board.
bool MendSplitPieces(PieceBoard& grid, std::int32_t m, std::int32_t n);

}  // namespace partition_run
}  // namespace quembly
