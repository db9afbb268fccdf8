/*
 * Finds the maximum column by column, since a column's rows are contiguous in memory.
 */
#include "partition/PieceBoard.h"

#include <algorithm>

namespace quembly {

std::int32_t LargestPiece(const PieceBoard& board, std::int32_t m, std::int32_t n) {
  std::int32_t largest = 0;
  // With no rows, max_element would return the end pointer, which must not be read.
  if (n <= 0) return largest;
  for (std::int32_t c = 1; c <= m; ++c) {
    const std::int32_t* column = &board.cells[c - 1][0];
    largest = std::max(largest, *std::max_element(column, column + n));
  }
  return largest;
}

}  // namespace quembly
