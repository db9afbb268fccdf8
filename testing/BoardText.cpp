#include "testing/BoardText.h"

#include <algorithm>

namespace quembly {

std::string BoardText(std::int32_t m, std::int32_t n, const PieceBoard& board) {
  std::string text;
  for (std::int32_t r = 1; r <= n; ++r) {
    if (r > 1) text += " / ";
    for (std::int32_t c = 1; c <= m; ++c) {
      if (c > 1) text += ' ';
      text += std::to_string(board.at(c, r));
    }
  }
  return text;
}

bool OutsideIsEmpty(std::int32_t m, std::int32_t n, const PieceBoard& board) {
  // Column by column over the raw cells: the property tests ask this after every one of some
  // 250 000 runs.
  auto zero = [](std::int32_t cell) { return cell == 0; };
  for (int c = 0; c < GridSize; ++c) {
    const std::int32_t* column = board.cells[c];
    const int firstOutside = c < m ? n : 0;
    if (!std::all_of(column + firstOutside, column + GridSize, zero)) return false;
  }
  return true;
}

PieceBoard BoardOfRows(std::initializer_list<std::vector<std::int32_t>> rows) {
  PieceBoard board;
  int r = 1;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      board.at(static_cast<int>(c) + 1, r) = row[c];
    ++r;
  }
  return board;
}

int FullPieceCount(int n, int m) {
  // Three rows or three columns of odd length leave one piece fewer than a third of the cells.
  const bool shortByOne = (n == 3 && m % 2 == 1) || (m == 3 && n % 2 == 1);
  return n * m / 3 - (shortByOne ? 1 : 0);
}

}  // namespace quembly
