// Properties of every board the program accepts, 2 <= n <= 100 and 3 <= m <= 100: the full
// count, connected pieces, the few large pieces near the bottom-right corner, and for every
// limit k the largest number k with 1..k all in use.
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testing/BoardText.h"

namespace quembly {
namespace {

using Cell = std::pair<int, int>;  // (column, row)
using Piece = std::vector<Cell>;   // sorted

// The pieces of more than three cells of the full board, each given by its cells' distances
// (columns, rows) to the bottom-right cell (m, n).
std::vector<Piece> ExpectedLargePieces(int n, int m) {
  using Offsets = std::vector<Cell>;
  std::vector<Offsets> shapes;
  const int key = (n % 6) * 10 + m % 6;
  if ((n == 3 && m % 2 == 1) || (m == 3 && n % 2 == 1)) {
    shapes = {{{2, 2}, {2, 1}, {1, 2}, {0, 2}}, {{2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}};
  } else if (key == 11) {
    shapes = {{{2, 3}, {2, 2}, {1, 3}, {0, 3}}};
  } else if (key == 12 || key == 42 || key == 45) {
    shapes = {{{3, 0}, {2, 1}, {2, 0}, {1, 0}, {0, 0}}};
  } else if (key == 14) {
    shapes = {{{3, 1}, {3, 0}, {2, 0}, {1, 0}}};
  } else if (key == 15) {
    shapes = {{{4, 2}, {4, 1}, {3, 2}, {2, 2}}, {{2, 1}, {2, 0}, {1, 0}, {0, 0}}};
  } else if ((key == 21 || key == 24) && n >= 8) {
    shapes = {{{1, 2}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}};
  } else if ((key == 21 || key == 24) && n == 2) {
    shapes = {{{2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}};
  } else if (key == 22 || key == 25) {
    shapes = {{{3, 0}, {2, 1}, {2, 0}, {1, 1}}};
  } else if (key == 41 || key == 44) {
    shapes = {{{1, 3}, {0, 3}, {0, 2}, {0, 1}}};
  } else if (key == 51) {
    shapes = {{{2, 4}, {2, 3}, {2, 2}, {1, 4}}, {{1, 2}, {0, 2}, {0, 1}, {0, 0}}};
  } else if (key == 52) {
    shapes = {{{1, 2}, {1, 1}, {0, 3}, {0, 2}}};
  } else if (key == 54) {
    shapes = {{{1, 2}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}};
  } else if (key == 55) {
    shapes = {{{4, 2}, {4, 1}, {3, 2}, {2, 2}}};
  }
  std::vector<Piece> pieces;
  for (const Offsets& shape : shapes) {
    Piece piece;
    for (auto [dc, dr] : shape)
      piece.push_back({m - dc, n - dr});
    std::sort(piece.begin(), piece.end());
    pieces.push_back(piece);
  }
  std::sort(pieces.begin(), pieces.end());
  return pieces;
}

// The cells of every number on the board, each list sorted.
std::map<int, Piece> PiecesOnBoard(int n, int m) {
  std::map<int, Piece> pieces;
  for (int c = 1; c <= m; ++c) {
    for (int r = 1; r <= n; ++r)
      pieces[PieceGrid.at(c, r)].push_back({c, r});
  }
  return pieces;
}

bool IsConnected(const Piece& piece) {
  std::vector<Cell> stack = {piece.front()};
  std::vector<Cell> seen = {piece.front()};
  while (!stack.empty()) {
    const auto [c, r] = stack.back();
    stack.pop_back();
    for (Cell next : {Cell{c + 1, r}, Cell{c - 1, r}, Cell{c, r + 1}, Cell{c, r - 1}}) {
      if (std::binary_search(piece.begin(), piece.end(), next) &&
          std::find(seen.begin(), seen.end(), next) == seen.end()) {
        seen.push_back(next);
        stack.push_back(next);
      }
    }
  }
  return seen.size() == piece.size();
}

// Failures of one property, with the board they were seen on; few enough to read.
class Findings {
 public:
  void Add(int n, int m, int k, const std::string& what) {
    if (++count_ <= 12) {
      text_ += "n " + std::to_string(n) + ", m " + std::to_string(m) + ", k " + std::to_string(k) +
               ": " + what + "\n  " + BoardText(m, n) + "\n";
    }
  }
  bool Empty() const { return count_ == 0; }
  std::string Text() const { return std::to_string(count_) + " failures\n" + text_; }

 private:
  int count_ = 0;
  std::string text_;
};

void CheckFullBoard(int n, int m, Findings& findings) {
  const int full = FullPieceCount(n, m);
  BuildPartition(m, n, 5000);
  const std::map<int, Piece> pieces = PiecesOnBoard(n, m);
  if (!OutsideIsEmpty(m, n)) findings.Add(n, m, 5000, "a cell outside the board is set");
  if (pieces.begin()->first != 1 || pieces.rbegin()->first != full ||
      static_cast<int>(pieces.size()) != full) {
    findings.Add(n, m, 5000, "the numbers are not exactly 1 to " + std::to_string(full));
    return;
  }
  std::vector<Piece> large;
  for (const auto& [number, cells] : pieces) {
    if (!IsConnected(cells))
      findings.Add(n, m, 5000, "piece " + std::to_string(number) + " is cut");
    if (cells.size() > 3) large.push_back(cells);
  }
  std::sort(large.begin(), large.end());
  if (large != ExpectedLargePieces(n, m)) findings.Add(n, m, 5000, "the large pieces differ");

  // Any limit from the full count up gives this very board.
  PieceBoard full_board = PieceGrid;
  for (int k : {full, full + 1, INT_MAX}) {
    BuildPartition(m, n, k);
    if (std::memcmp(&full_board, &PieceGrid, sizeof full_board) != 0) {
      findings.Add(n, m, k, "differs from the board of k 5000");
    }
  }
}

void CheckLimitedBoard(int n, int m, int k, Findings& findings) {
  BuildPartition(m, n, k);
  if (!OutsideIsEmpty(m, n)) findings.Add(n, m, k, "a cell outside the board is set");
  std::vector<bool> used(static_cast<std::size_t>(k) + 1, false);
  for (int c = 1; c <= m; ++c) {
    for (int r = 1; r <= n; ++r) {
      const int cell = PieceGrid.at(c, r);
      if (cell < 0 || cell > k || (cell == 0 && k >= 2)) {
        findings.Add(n, m, k,
                     "cell (" + std::to_string(c) + ", " + std::to_string(r) + ") holds " +
                         std::to_string(cell));
        return;
      }
      used[static_cast<std::size_t>(cell)] = true;
    }
  }
  if (std::find(used.begin() + 1, used.end(), false) != used.end()) {
    findings.Add(n, m, k, "not every number from 1 to k is used");
  }
}

// Every k of the small boards; on the larger ones the small limits, the last few below the
// full count and a spread in between.
std::vector<int> LimitsFor(int full) {
  std::vector<int> limits;
  if (full <= 60) {
    for (int k = 1; k < full; ++k)
      limits.push_back(k);
    return limits;
  }
  for (int k = 1; k <= 16; ++k)
    limits.push_back(k);
  for (int k = full - 8; k < full; ++k)
    limits.push_back(k);
  for (int step = 1; step < 12; ++step)
    limits.push_back(full * step / 12);
  return limits;
}

TEST(PartitionPropertiesTest, EveryBoardAndLimit) {
  Findings full, limited;
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m) {
      CheckFullBoard(n, m, full);
      for (int k : LimitsFor(FullPieceCount(n, m)))
        CheckLimitedBoard(n, m, k, limited);
    }
  }
  EXPECT_TRUE(full.Empty()) << full.Text();
  EXPECT_TRUE(limited.Empty()) << limited.Text();
}

}  // namespace
}  // namespace quembly
