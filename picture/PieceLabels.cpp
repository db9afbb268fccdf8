/*
 * Scans the grid row by row for each piece's longest horizontal run, then turns the runs into
 * pixel boxes, in ascending piece number because the map is sorted by it.
 */
#include "picture/PieceLabels.h"

#include <map>

namespace quembly {

std::vector<PieceLabel> PieceLabels(const PieceBoard& grid, BoardGeometry board) {
  const auto [m, n, a] = board;
  if (a < kSmallestNumberedCell) return {};
  struct Run {
    std::int32_t column, row, length;
  };
  std::map<std::int32_t, Run> longest;
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= m;) {
      const std::int32_t piece = grid.at(i, j);
      std::int32_t end = i + 1;
      while (end <= m && grid.at(end, j) == piece)
        ++end;
      if (piece > 0) {
        const Run run{i, j, end - i};
        const auto [found, added] = longest.try_emplace(piece, run);
        // Strictly longer, so the first of equal runs stays.
        if (!added && run.length > found->second.length) found->second = run;
      }
      i = end;
    }
  }
  std::vector<PieceLabel> labels;
  labels.reserve(longest.size());
  for (const auto& [piece, run] : longest) {
    // Leaves out the lines: a run of 2 cells from column 2 at a = 20 gives left 21 and width 39,
    // ending at pixel 59, just before the line at 60.
    labels.push_back(
        {piece, (run.column - 1) * a + 1, (run.row - 1) * a + 1, run.length * a - 1, a - 1});
  }
  return labels;
}

}  // namespace quembly
