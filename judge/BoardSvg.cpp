/*
 * Builds the picture as one string from back to front: a white ground, the red cells, then one
 * path of black lines over both, so that a fill never hides an outline. Borders come from
 * comparing each cell's number with those of its right and lower neighbours. `cells` must hold n *
 * m numbers, since no index is checked.
 */
#include "judge/BoardSvg.h"

namespace quembly {

std::string BoardSvg(std::int32_t n, std::int32_t m, const std::vector<std::int32_t>& cells,
                     const std::vector<std::pair<std::int32_t, std::int32_t>>& marked,
                     std::int32_t side) {
  const auto at = [&](std::int32_t row, std::int32_t column) {
    return cells[static_cast<std::size_t>((row - 1) * m + (column - 1))];
  };
  // One pixel more than the cells take, for the line on the far edge: 3 columns of 24 give 73.
  const std::string width = std::to_string(m * side + 1), height = std::to_string(n * side + 1);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" +
                    height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n<rect width=\"" +
                    width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  for (const auto& cell : marked) {
    svg += "<rect x=\"" + std::to_string((cell.second - 1) * side) + "\" y=\"" +
           std::to_string((cell.first - 1) * side) + "\" width=\"" + std::to_string(side) +
           "\" height=\"" + std::to_string(side) + "\" fill=\"#e53935\"/>\n";
  }
  // A line along every side where two pieces meet, and along the board's edge, as one path.
  std::string path;
  const auto line = [&](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    path += "M" + std::to_string(x1) + " " + std::to_string(y1) + "L" + std::to_string(x2) + " " +
            std::to_string(y2);
  };
  for (std::int32_t row = 1; row <= n; ++row) {
    for (std::int32_t column = 1; column <= m; ++column) {
      const std::int32_t x = (column - 1) * side, y = (row - 1) * side;
      // The edge test comes first, so at() is not asked for column m + 1, which would give the
      // next row's first cell. Taking only right and lower sides here draws a shared side once.
      if (column == m || at(row, column) != at(row, column + 1))
        line(x + side, y, x + side, y + side);
      if (row == n || at(row, column) != at(row + 1, column)) line(x, y + side, x + side, y + side);
      if (column == 1) line(x, y, x, y + side);
      if (row == 1) line(x, y, x + side, y);
    }
  }
  svg += "<path d=\"" + path +
         "\" stroke=\"#000000\" stroke-width=\"1\" transform=\"translate(0.5 0.5)\" "
         "fill=\"none\"/>\n</svg>\n";
  return svg;
}

}  // namespace quembly
