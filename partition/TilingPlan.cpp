// The tiling plan: which rectangles of the board get flat blocks, tall blocks or a fixed corner
// shape, in which order the pieces get their numbers, and the fix-up pieces after the loops.
// W and H below are the plan board's columns and rows: run.m and run.n, exchanged by a
// transposed plan.
#include "partition/PartitionRun.h"

namespace quembly {
namespace partition_run {
namespace {

// Writes a fixed corner shape, given row by row from the top, so that its last cell lands on
// (right, bottom). A 0 in a shape is a cell that the blocks or the fill cover later.
template <int Rows, int Columns>
void PutShape(PieceBoard& grid, const std::int32_t (&shape)[Rows][Columns], std::int32_t right,
              std::int32_t bottom) {
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      grid.at(right - Columns + 1 + column, bottom - Rows + 1 + row) = shape[row][column];
    }
  }
}

void Exchange(PartitionRun& run) {
  SwapValues(run.m, run.n);
  run.Transposed = true;
}

void StandardCounts(PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  run.NarrowStrips = (3 - W % 3) % 3;
  run.NarrowBlocks = H / 3;
  run.BottomBlocks = (W - 2 * run.NarrowStrips) / 2;
  run.BottomBands = H % 2;
  run.WideColumns = (W - 2 * run.NarrowStrips) / 3;
  run.WideRows = (H - 3 * run.BottomBands) / 2;
}

void TwoRowPlan(PartitionRun& run) {
  const std::int32_t m = run.m;
  run.WideRows = 1;
  run.WideColumns = m / 3;
  run.PlanKey = -1;
  // A starting block over the last three columns leaves piece 1 in the right end once region 1
  // overwrites its left part; only worth it when every block of region 1 will be placed.
  if (m % 3 == 2) run.trace.startingBlock = Step::Skipped;
  if (m % 3 == 2 && 2 * (m / 3) < run.PieceLimit) {
    run.NextPiece = 0;
    run.group = BlockGroup::StartingBlock;
    run.PlaceBlock(m - 2, 1, false);
    run.trace.startingBlock = Step::Laid;
  }
}

void ThreeRowPlan(PartitionRun& run) {
  run.BottomBlocks = run.m / 2;
  run.BottomBands = 1;
  run.PlanKey = -1;
}

void FourByFourCorner(PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  static constexpr std::int32_t kCorner[4][4] = {
      {1, 1, 5, 5},  // row H - 3, columns W - 3 to W
      {1, 3, 3, 5},
      {2, 3, 4, 5},
      {2, 2, 4, 4},  // row H
  };
  run.grid.at(1, 1) = 1;
  run.TwoSeeds = true;
  PutShape(run.grid, kCorner, W, H);
  run.PairOffset = 0;
  run.NextPiece = 6;
  run.WideColumns = (W - 4) / 3;
  run.WideRows = H / 2;
  run.NarrowStrips = 2;
  run.NarrowBlocks = (H - 4) / 3;
}

void NineteenCellCorner(PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  run.WideColumns = (W - 4) / 3;
  run.WideRows = (H - 3) / 2;
  run.NarrowStrips = 2;
  run.NarrowBlocks = (H - 4) / 3;
  run.BottomBlocks = (W - 5) / 2;
  run.BottomBands = 1;
  static constexpr std::int32_t kCorner[2][3] = {
      {0, 2, 1},  // row H - 3, columns W - 4 to W - 2
      {2, 0, 1},  // row H - 2
  };
  run.grid.at(1, 1) = 1;
  run.TwoSeeds = true;
  PutShape(run.grid, kCorner, W - 2, H - 2);
  run.NextPiece = 3;
  run.PlaceBlock(W - 4, H - 1, false);
  run.PlaceBlock(W - 1, H - 2, true);
}

void FiveByNineCorner(PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  run.PairOffset = 0;
  run.NextPiece = 6;
  static constexpr std::int32_t kCorner[6][3] = {
      {0, 5, 0},                                              // row H - 5, columns W - 2 to W
      {4, 0, 5}, {4, 3, 0}, {2, 0, 3}, {0, 2, 1}, {0, 1, 0},  // row H
  };
  run.grid.at(1, 1) = 5;
  run.TwoSeeds = true;
  PutShape(run.grid, kCorner, W, H);
  run.PlaceBlock(W - 4, H - 1, false);
  run.PlaceBlock(W - 4, H - 4, true);
  run.PlaceBlock(W - 4, H - 6, false);
  run.PlaceBlock(W - 4, H - 8, false);
  run.PlaceBlock(W - 1, H - 8, true);
  run.NarrowStrips = (3 - W % 3) % 3;
  run.NarrowBlocks = (H - 9) / 3;
  run.BottomBands = 3;
  run.BottomBlocks = (W - 5) / 2;
  run.WideColumns = (W - 2 * run.NarrowStrips) / 3;
  run.WideRows = (H - 9) / 2;
}

}  // namespace

PlanChoice ChoosePlanKind(std::int32_t m, std::int32_t n, std::int32_t k) {
  if (n == 2) return {Plan::TwoRows, false};
  if (n == 3) return {Plan::ThreeRows, false};
  // The corner plans' conditions look at the m and k given, before any exchange.
  const std::int32_t key = (n % 6) * 10 + m % 6;
  switch (key) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 21:
    case 24:
    case 32:
    case 34:
    case 51:
    case 52:
    case 54:
      return {Plan::Standard, true};
    case 14:
    case 41:
    case 44:
      if (k >= 5) return {Plan::FourByFourCorner, key == 14};
      return {Plan::Fallback, false, Plan::FourByFourCorner};
    case 11:
      if (k >= 6) return {Plan::NineteenCellCorner, false};
      return {Plan::Fallback, false, Plan::NineteenCellCorner};
    case 13:
    case 31:
    case 33:
    case 35:
    case 53:
      if (k >= 6 && m >= 4) return {Plan::FiveByNineCorner, key == 13 || key == 53};
      return {Plan::Fallback, false, Plan::FiveByNineCorner, k >= 6};
    default:
      break;
  }
  return {Plan::Standard, false};
}

void ChoosePlan(PartitionRun& run) {
  const PlanChoice choice = ChoosePlanKind(run.m, run.n, run.PieceLimit);
  if (choice.exchanged) Exchange(run);
  switch (choice.plan) {
    case Plan::TwoRows:
      return TwoRowPlan(run);
    case Plan::ThreeRows:
      return ThreeRowPlan(run);
    case Plan::Standard:
    case Plan::Fallback:
      return StandardCounts(run);
    case Plan::FourByFourCorner:
      return FourByFourCorner(run);
    case Plan::NineteenCellCorner:
      return NineteenCellCorner(run);
    case Plan::FiveByNineCorner:
      return FiveByNineCorner(run);
  }
}

void LayBlocks(PartitionRun& run) {
  run.group = BlockGroup::Region1;
  for (std::int32_t i = 1; i <= run.WideColumns; ++i) {
    for (std::int32_t j = 1; j <= run.WideRows; ++j) {
      run.PlaceBlock(3 * i - 2, 2 * j - 1, false);
    }
  }
  run.group = BlockGroup::Region2;
  for (std::int32_t i = 1; i <= run.NarrowStrips; ++i) {
    for (std::int32_t j = 1; j <= run.NarrowBlocks; ++j) {
      run.PlaceBlock(3 * run.WideColumns + 2 * i - 1, 3 * j - 2, true);
    }
  }
  run.group = BlockGroup::Region3;
  for (std::int32_t i = 1; i <= run.BottomBlocks; ++i) {
    for (std::int32_t j = 1; j <= run.BottomBands; ++j) {
      run.PlaceBlock(2 * i - 1, 2 * run.WideRows + 3 * j - 2, true);
    }
  }
}

void ApplyFixUps(PartitionRun& run) {
  const std::int32_t W = run.m, H = run.n;
  const std::int32_t p = run.NextPiece;
  const bool withinLimit = p <= run.PieceLimit;
  run.trace.fixUpPiece = p;
  const Step step = withinLimit ? Step::Laid : Step::Skipped;
  switch (run.PlanKey) {
    case 15:
    case 51:
      run.trace.fixUp = step;
      if (withinLimit) {
        run.grid.at(W - 1, H) = p;
        run.grid.at(W - 2, H) = p;
        run.grid.at(W - 2, H - 1) = p;
      }
      break;
    case 22:
    case 25:
    case 52:
      run.trace.fixUp = step;
      if (withinLimit) {
        run.grid.at(W, H) = p;
        run.grid.at(W - 1, H) = p;
        run.grid.at(W, H - 1) = p;
      }
      break;
    case 55:
      run.group = BlockGroup::FixUpBlock;
      run.trace.fixUp = run.PlaceBlock(W - 2, H - 1, false) ? Step::Laid : Step::Skipped;
      break;
    default:
      break;
  }
}

}  // namespace partition_run
}  // namespace quembly
