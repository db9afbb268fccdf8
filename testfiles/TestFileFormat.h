// The bytes of a test case: "qb.out" holds the board row by row, "qb.in" holds n, m and k.
// Plain decimal numbers, one blank between numbers, CR LF after every line.
#pragma once

#include <cstdint>
#include <string>

namespace quembly {

// The answer file for the board of columns 1..m and rows 1..n of PieceGrid; sets `count` to
// the largest cell value there, or 0 when no cell is positive.
std::string FormatAnswer(std::int32_t m, std::int32_t n, std::int32_t& count);

// The input file: "n m" on the first line and k on the second; rows come first here.
std::string FormatInput(std::int32_t m, std::int32_t n, std::int32_t k);

}  // namespace quembly
