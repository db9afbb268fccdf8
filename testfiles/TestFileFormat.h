// The bytes of a test case: "qb.out" holds the board row by row, "qb.in" holds n, m and k.
// Plain decimal numbers, one blank between numbers, CR LF after every line.
#pragma once

#include <cstdint>
#include <string>

#include "partition/PieceGrid.h"

namespace quembly {

// The answer file for columns 1..m and rows 1..n of `board`.
[[nodiscard]] std::string FormatAnswer(const PieceBoard& board, std::int32_t m, std::int32_t n);

// The largest number in columns 1..m and rows 1..n of `board`, or 0 when none is positive.
[[nodiscard]] std::int32_t LargestPiece(const PieceBoard& board, std::int32_t m, std::int32_t n);

// The input file: "n m" on the first line and k on the second; rows come first here.
[[nodiscard]] std::string FormatInput(std::int32_t m, std::int32_t n, std::int32_t k);

}  // namespace quembly
