// Test helpers: PieceGrid as the text of a board example, rows from top to bottom separated by
// " / ", numbers from column 1 to column m.
#pragma once

#include <cstdint>
#include <string>

namespace quembly {

// The board of columns 1..m and rows 1..n, e.g. "1 1 2 / 1 2 2".
std::string BoardText(std::int32_t m, std::int32_t n);

// True when every cell outside columns 1..m and rows 1..n is 0.
bool OutsideIsEmpty(std::int32_t m, std::int32_t n);

}  // namespace quembly
