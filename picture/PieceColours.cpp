#include "picture/PieceColours.h"

#include <algorithm>
#include <cstdint>

#include "partition/PieceBoard.h"

namespace quembly {
namespace {

constexpr std::size_t kUncoloured = SIZE_MAX;

// A colour past the palette's end, should a board ever need one: greys darker than the
// palette's, each distinct.
Color ExtraColour(std::size_t index) {
  const auto grey = static_cast<Color>(200 - 12 * ((index - kPiecePalette.size()) % 12));
  return 0xFF000000 | grey << 16 | grey << 8 | grey;
}

// Which pieces share an edge of a cell, by piece number, each once; and which are on the board.
struct Neighbours {
  std::vector<bool> present;
  std::vector<std::vector<std::int32_t>> of;
};

Neighbours NeighboursOf(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                        std::size_t pieces) {
  Neighbours found{std::vector<bool>(pieces), std::vector<std::vector<std::int32_t>>(pieces)};
  const auto meet = [&](std::int32_t a, std::int32_t b) {
    if (a == b || a <= 0 || b <= 0) return;
    found.of[static_cast<std::size_t>(a)].push_back(b);
    found.of[static_cast<std::size_t>(b)].push_back(a);
  };
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= m; ++i) {
      const std::int32_t cell = grid.at(i, j);
      if (cell > 0) found.present[static_cast<std::size_t>(cell)] = true;
      if (i < m) meet(cell, grid.at(i + 1, j));
      if (j < n) meet(cell, grid.at(i, j + 1));
    }
  }
  for (std::vector<std::int32_t>& list : found.of) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return found;
}

// Smallest-last order: the piece with the fewest neighbours not yet ordered goes last, again
// and again. Coloured in the opposite order, each piece then meets at most that many coloured
// neighbours, which for pieces in the plane is at most five, so six colours always do.
std::vector<std::int32_t> SmallestLast(const Neighbours& neighbours) {
  const std::size_t pieces = neighbours.of.size();
  std::vector<std::size_t> degree(pieces);
  std::vector<std::vector<std::int32_t>> byDegree;
  std::size_t left = 0;
  for (std::size_t piece = 1; piece < pieces; ++piece) {
    if (!neighbours.present[piece]) continue;
    degree[piece] = neighbours.of[piece].size();
    if (degree[piece] >= byDegree.size()) byDegree.resize(degree[piece] + 1);
    byDegree[degree[piece]].push_back(static_cast<std::int32_t>(piece));
    ++left;
  }
  std::vector<bool> ordered(pieces);
  std::vector<std::int32_t> order;
  order.reserve(left);
  for (std::size_t least = 0; order.size() < left;) {
    if (byDegree[least].empty()) {
      ++least;
      continue;
    }
    const std::int32_t piece = byDegree[least].back();
    byDegree[least].pop_back();
    const auto p = static_cast<std::size_t>(piece);
    if (ordered[p] || degree[p] != least) continue;  // met again at a lower degree meanwhile
    ordered[p] = true;
    order.push_back(piece);
    for (const std::int32_t other : neighbours.of[p]) {
      const auto o = static_cast<std::size_t>(other);
      if (ordered[o]) continue;
      byDegree[--degree[o]].push_back(other);
    }
    if (least > 0) --least;
  }
  return order;
}

// Each piece of `order`, from its end, takes the first colour index none of its coloured
// neighbours has.
std::vector<std::size_t> GreedyIndices(const Neighbours& neighbours,
                                       const std::vector<std::int32_t>& order) {
  std::vector<std::size_t> index(neighbours.of.size(), kUncoloured);
  std::vector<bool> taken;
  for (auto piece = order.rbegin(); piece != order.rend(); ++piece) {
    taken.assign(taken.size(), false);
    for (const std::int32_t other : neighbours.of[static_cast<std::size_t>(*piece)]) {
      const std::size_t used = index[static_cast<std::size_t>(other)];
      if (used == kUncoloured) continue;
      if (used >= taken.size()) taken.resize(used + 1);
      taken[used] = true;
    }
    std::size_t free = 0;
    while (free < taken.size() && taken[free])
      ++free;
    index[static_cast<std::size_t>(*piece)] = free;
  }
  return index;
}

}  // namespace

std::vector<Color> PieceColours(const PieceBoard& grid, std::int32_t m, std::int32_t n) {
  const auto pieces = static_cast<std::size_t>(LargestPiece(grid, m, n)) + 1;
  const Neighbours neighbours = NeighboursOf(grid, m, n, pieces);
  const std::vector<std::size_t> index = GreedyIndices(neighbours, SmallestLast(neighbours));
  std::vector<Color> colours(pieces, kBlack);
  for (std::size_t piece = 1; piece < pieces; ++piece) {
    if (index[piece] == kUncoloured) continue;
    colours[piece] = index[piece] < kPiecePalette.size() ? kPiecePalette[index[piece]]
                                                         : ExtraColour(index[piece]);
  }
  return colours;
}

void DrawColours(const PieceBoard& grid, BoardGeometry board, const std::vector<Color>& colours,
                 Bitmap& bitmap) {
  if (board.cellSize <= 0) return;
  for (std::int32_t y = 0; y <= board.n * board.cellSize; ++y)
    ColourRow(grid, board, colours, y, bitmap.Row(y));
}

void ColourRow(const PieceBoard& grid, BoardGeometry board, const std::vector<Color>& colours,
               std::int32_t y, Color* row) {
  const auto [m, n, a] = board;
  if (a <= 0) return;
  const std::int32_t j = std::min(y / a + 1, n);  // the bottom edge is the last row's
  for (std::int32_t i = 1; i <= m; ++i) {
    const std::int32_t piece = grid.at(i, j);
    if (piece <= 0 || static_cast<std::size_t>(piece) >= colours.size()) continue;
    const Color colour = colours[static_cast<std::size_t>(piece)];
    const std::int32_t left = (i - 1) * a, right = i * a + (i == m ? 1 : 0);
    for (std::int32_t x = left; x < right; ++x) {
      if (row[x] == kWhite) row[x] = colour;
    }
  }
}

}  // namespace quembly
