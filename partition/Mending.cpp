// Mending the finished board: a number the limit left on more than one area through cell sides
// is made one piece again. The corner plans write a number at (1, 1) as well as into the corner;
// where the limit skips the blocks between, the fill spreads it from (1, 1) apart from the
// corner's own cells (the 5x9 corner under k 10 to 15).
#include <cstdint>

#include "partition/PartitionRun.h"

namespace quembly::partition_run {
namespace {

constexpr int kCells = GridSize * GridSize;

// The areas of one board: every cell's way to its area's root cell, and each area's number,
// size and first cell in the column-by-column order (x outer, y inner) of the other phases.
// Cells are indexed (column - 1) * n + (row - 1).
struct Areas {
  std::int16_t parent[kCells];
  std::int16_t areaOfRoot[kCells];  // -1 for a cell that is no root, or not met yet
  std::int32_t number[kCells];      // by area, in the order their first cells come
  std::int16_t size[kCells];
  std::int32_t count = 0;
  std::int16_t keeper[kCells + 1];  // by number: its area that keeps it, -1 before its first
  std::int32_t joins[kCells];       // by area: the number a stray area takes, 0 for none

  std::int32_t Root(std::int32_t at) {
    while (parent[at] != at)
      at = parent[at] = parent[parent[at]];
    return at;
  }
};

// Finds the areas of the board of m columns and n rows; each cell's area is Area(cell).
void FindAreas(const PieceBoard& grid, std::int32_t m, std::int32_t n, Areas& areas) {
  for (std::int32_t at = 0; at < m * n; ++at) {
    areas.parent[at] = static_cast<std::int16_t>(at);
    areas.areaOfRoot[at] = -1;
  }
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t at = (c - 1) * n + (r - 1), v = grid.at(c, r);
      if (c < m && grid.at(c + 1, r) == v) {
        areas.parent[areas.Root(at + n)] = static_cast<std::int16_t>(areas.Root(at));
      }
      if (r < n && grid.at(c, r + 1) == v) {
        areas.parent[areas.Root(at + 1)] = static_cast<std::int16_t>(areas.Root(at));
      }
    }
  }
  areas.count = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t root = areas.Root((c - 1) * n + (r - 1));
      if (areas.areaOfRoot[root] < 0) {
        areas.areaOfRoot[root] = static_cast<std::int16_t>(areas.count);
        areas.number[areas.count] = grid.at(c, r);
        areas.size[areas.count++] = 0;
      }
      ++areas.size[areas.areaOfRoot[root]];
    }
  }
}

// One pass of the mend: every area that is not its number's keeper (the largest of the
// number's areas, the first among equals) takes the smallest number of the pieces it touches.
// False when no number is on two areas, or none of them touches another piece.
bool MendOnce(PieceBoard& grid, std::int32_t m, std::int32_t n, Areas& areas) {
  FindAreas(grid, m, n, areas);
  std::int16_t* const keeper = areas.keeper;
  std::int32_t largest = 0;
  for (std::int32_t a = 0; a < areas.count; ++a)
    largest = areas.number[a] > largest ? areas.number[a] : largest;
  for (std::int32_t v = 0; v <= largest; ++v)
    keeper[v] = -1;
  bool split = false;
  for (std::int32_t a = 0; a < areas.count; ++a) {
    const std::int32_t v = areas.number[a];
    if (v <= 0) continue;
    if (keeper[v] >= 0) split = true;
    if (keeper[v] < 0 || areas.size[a] > areas.size[keeper[v]]) {
      keeper[v] = static_cast<std::int16_t>(a);
    }
  }
  if (!split) return false;

  // The smallest number that each stray area touches, from the board as the pass found it.
  std::int32_t* const joins = areas.joins;
  for (std::int32_t a = 0; a < areas.count; ++a)
    joins[a] = 0;
  const auto stray = [&](std::int32_t area) {
    const std::int32_t v = areas.number[area];
    return v > 0 && keeper[v] != area;
  };
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t area = areas.areaOfRoot[areas.Root((c - 1) * n + (r - 1))];
      if (!stray(area)) continue;
      const std::int32_t v = grid.at(c, r);
      const std::int32_t sides[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
      for (const auto& [x, y] : sides) {
        if (x < 1 || x > m || y < 1 || y > n) continue;
        const std::int32_t other = grid.at(x, y);
        if (other > 0 && other != v && (joins[area] == 0 || other < joins[area])) {
          joins[area] = other;
        }
      }
    }
  }
  bool changed = false;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t area = areas.areaOfRoot[areas.Root((c - 1) * n + (r - 1))];
      if (stray(area) && joins[area] != 0) {
        grid.at(c, r) = joins[area];
        changed = true;
      }
    }
  }
  return changed;
}

}  // namespace

void MendSplitPieces(PieceBoard& grid, std::int32_t m, std::int32_t n) {
  // Each pass joins every stray area to a piece it touches, so the areas only grow fewer. The
  // room lies on the stack, 160 KB, written before it is read: nothing is allocated.
  Areas areas;
  while (MendOnce(grid, m, n, areas)) {
  }
}

}  // namespace quembly::partition_run
