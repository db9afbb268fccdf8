#include "partition/BoardText.h"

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
  for (int c = 1; c <= GridSize; ++c) {
    for (int r = 1; r <= GridSize; ++r) {
      if ((c > m || r > n) && PieceGrid.at(c, r) != 0) return false;
    }
  }
  return true;
}

}  // namespace quembly
