#include "partition/BoardText.h"

#include <algorithm>

#include "partition/PieceGrid.h"

namespace quembly {

std::string BoardText(std::int32_t m, std::int32_t n) {
  std::string text;
  for (std::int32_t r = 1; r <= n; ++r) {
    if (r > 1) text += " / ";
    for (std::int32_t c = 1; c <= m; ++c) {
      if (c > 1) text += ' ';
      text += std::to_string(PieceGrid.at(c, r));
    }
  }
  return text;
}

bool OutsideIsEmpty(std::int32_t m, std::int32_t n) {
  // Column by column over the raw cells: the property tests ask this after every one of some
  // 250 000 runs.
  auto zero = [](std::int32_t cell) { return cell == 0; };
  for (int c = 0; c < GridSize; ++c) {
    const std::int32_t* column = PieceGrid.cells[c];
    const int firstOutside = c < m ? n : 0;
    if (!std::all_of(column + firstOutside, column + GridSize, zero)) return false;
  }
  return true;
}

}  // namespace quembly
