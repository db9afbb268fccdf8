// The partition generator: fills PieceGrid with a partition of an n-row by m-column board into
// numbered L-shaped pieces under a piece limit k, and hands the caller the board as a value.
// Pure computation: no I/O, no allocation.
#pragma once

#include <cstdint>

#include "partition/PieceBoard.h"

namespace quembly {

// Smallest board the generator accepts; the largest is GridSize in both directions.
constexpr int MinColumns = 3;
constexpr int MinRows = 2;

// Clears all of PieceGrid and fills columns 1..m, rows 1..n with the partition for limit k; the
// largest number is then min(k, full count) for k >= 1, and the board is all 0 for k < 1.
// Expects MinColumns <= m <= GridSize and MinRows <= n <= GridSize.
void BuildPartition(std::int32_t m, std::int32_t n, std::int32_t k);

// The board BuildPartition(m, n, k) builds, as the caller's own value: what the thread builds
// later never changes it. Expects what BuildPartition expects.
[[nodiscard]] PieceBoard BuiltBoard(std::int32_t m, std::int32_t n, std::int32_t k);

}  // namespace quembly
