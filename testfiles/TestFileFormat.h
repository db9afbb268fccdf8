// The bytes of a test case: "qb.out" holds the board row by row, "qb.in" holds n, m and k.
// Plain decimal numbers, one blank between numbers, a line end after every line: CR LF, as the
// window has always written them, or LF, as judge systems on Linux want them.
#pragma once

#include <cstdint>
#include <string>

#include "partition/PieceBoard.h"

namespace quembly {

enum class LineEnd { CrLf, Lf };

// The answer file for columns 1..m and rows 1..n of `board`.
[[nodiscard]] std::string FormatAnswer(const PieceBoard& board, std::int32_t m, std::int32_t n,
                                       LineEnd eol = LineEnd::CrLf);

// The input file: "n m" on the first line and k on the second; rows come first here.
[[nodiscard]] std::string FormatInput(std::int32_t m, std::int32_t n, std::int32_t k,
                                      LineEnd eol = LineEnd::CrLf);

}  // namespace quembly
