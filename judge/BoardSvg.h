// A board of piece numbers drawn as an SVG picture, as Quembly draws its own: each piece
// outlined where it meets another or the board's edge, some cells marked in red. C++14 and
// nothing but the standard library, since the one-file output visualizer is made of it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quembly {

// The SVG of the board of n rows and m columns whose numbers, in row order, are `cells`, each
// cell `side` pixels wide; the cells of `marked` (row, column, from 1) filled red.
[[nodiscard]] std::string BoardSvg(std::int32_t n, std::int32_t m,
                                   const std::vector<std::int32_t>& cells,
                                   const std::vector<std::pair<std::int32_t, std::int32_t>>& marked,
                                   std::int32_t side = 24);

}  // namespace quembly
