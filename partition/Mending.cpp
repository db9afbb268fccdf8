// Mending the finished board: a number the limit left on more than one area through cell sides
// is made one piece again. The corner plans write a number at (1, 1) as well as into the corner;
// where the limit skips the blocks between, the fill spreads it from (1, 1) apart from the
// corner's own cells (the 5x9 corner under k 10 to 15).
#include <cstdint>

#include "partition/PartitionRun.h"

namespace quembly {
namespace partition_run {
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

// Finds the areas of the board of m columns and n rows; each cell's area is AreaAt(cell).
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

// Chooses each number's keeper: the largest of its areas, the first among equals. True when
// some number is on more than one area.
bool ChooseKeepers(Areas& areas) {
  std::int32_t largest = 0;
  for (std::int32_t a = 0; a < areas.count; ++a)
    largest = areas.number[a] > largest ? areas.number[a] : largest;
  for (std::int32_t v = 0; v <= largest; ++v)
    areas.keeper[v] = -1;
  bool split = false;
  for (std::int32_t a = 0; a < areas.count; ++a) {
    const std::int32_t v = areas.number[a];
    if (v <= 0) continue;
    std::int16_t& keeper = areas.keeper[v];
    split = split || keeper >= 0;
    if (keeper < 0 || areas.size[a] > areas.size[keeper]) keeper = static_cast<std::int16_t>(a);
  }
  return split;
}

// The area of the cell at column c and row r.
std::int32_t AreaAt(Areas& areas, std::int32_t n, std::int32_t c, std::int32_t r) {
  return areas.areaOfRoot[areas.Root((c - 1) * n + (r - 1))];
}

// Whether `area` is one of its number's areas other than the keeper.
bool IsStray(const Areas& areas, std::int32_t area) {
  const std::int32_t v = areas.number[area];
  return v > 0 && areas.keeper[v] != area;
}

// The smallest number that each stray area touches, from the board as the pass found it.
void FindJoins(const PieceBoard& grid, std::int32_t m, std::int32_t n, Areas& areas) {
  for (std::int32_t a = 0; a < areas.count; ++a)
    areas.joins[a] = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t area = AreaAt(areas, n, c, r);
      if (!IsStray(areas, area)) continue;
      const std::int32_t v = grid.at(c, r);
      const std::int32_t sides[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
      for (const auto& side : sides) {
        const std::int32_t x = side[0], y = side[1];
        if (x < 1 || x > m || y < 1 || y > n) continue;
        const std::int32_t other = grid.at(x, y);
        std::int32_t& join = areas.joins[area];
        if (other > 0 && other != v && (join == 0 || other < join)) join = other;
      }
    }
  }
}

// One pass of the mend: every stray area takes the number FindJoins chose for it. False when no
// number is on two areas, or none of them touches another piece.
bool MendOnce(PieceBoard& grid, std::int32_t m, std::int32_t n, Areas& areas) {
  FindAreas(grid, m, n, areas);
  if (!ChooseKeepers(areas)) return false;
  FindJoins(grid, m, n, areas);
  bool changed = false;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t area = AreaAt(areas, n, c, r);
      if (IsStray(areas, area) && areas.joins[area] != 0) {
        grid.at(c, r) = areas.joins[area];
        changed = true;
      }
    }
  }
  return changed;
}

// Whether the number at (1, 1) lies on one area: the only number written twice, and so the only
// one the limit can leave in two (the other numbers spread from one block each, and the merge
// joins pieces that touch). Most boards are told whole by this alone, at a fraction of the cost
// of finding every area.
bool FirstNumberIsWhole(const PieceBoard& grid, std::int32_t m, std::int32_t n) {
  const std::int32_t v = grid.at(1, 1);
  if (v <= 0) return true;
  std::int32_t cells = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r)
      cells += grid.at(c, r) == v ? 1 : 0;
  }
  bool seen[GridSize][GridSize] = {};
  std::int16_t stack[kCells][2];
  std::int32_t top = 0, reached = 0;
  stack[top][0] = 1;
  stack[top++][1] = 1;
  seen[0][0] = true;
  while (top > 0) {
    --top;
    const std::int32_t x = stack[top][0], y = stack[top][1];
    ++reached;
    const std::int32_t sides[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& side : sides) {
      const std::int32_t a = side[0], b = side[1];
      if (a < 1 || a > m || b < 1 || b > n || seen[a - 1][b - 1] || grid.at(a, b) != v) continue;
      seen[a - 1][b - 1] = true;
      stack[top][0] = static_cast<std::int16_t>(a);
      stack[top++][1] = static_cast<std::int16_t>(b);
    }
  }
  return reached == cells;
}

}  // namespace

bool MendSplitPieces(PieceBoard& grid, std::int32_t m, std::int32_t n) {
  if (FirstNumberIsWhole(grid, m, n)) return false;
  // Each pass joins every stray area to a piece it touches, so the areas only grow fewer. The
  // room lies on the stack, 160 KB, written before it is read: nothing is allocated.
  Areas areas;
  bool changed = false;
  while (MendOnce(grid, m, n, areas))
    changed = true;
  return changed;
}

}  // namespace partition_run
}  // namespace quembly
