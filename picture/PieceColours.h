// A colour for each piece, so that a case can be checked by eye: no two pieces that share an
// edge share a colour, from a palette that readers with any common colour blindness tell apart.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/PartitionDrawing.h"
#include "platform/Bitmap.h"

namespace quembly {

// Paul Tol's "light" scheme: told apart by readers with any common colour blindness, light
// enough for black lines and digits, and the same on a light or a dark desktop, since the
// picture brings its own white.
inline constexpr std::array<Color, 9> kPiecePalette = {
    0xFF77AADD, 0xFFEE8866, 0xFFEEDD88, 0xFFFFAABB, 0xFF99DDFF,
    0xFF44BB99, 0xFFBBCC33, 0xFFAAAA00, 0xFFDDDDDD,
};

// The colour of every piece number on the board of m columns and n rows, by number (0, the
// empty cells, has none): no two pieces that share an edge of a cell get the same colour.
[[nodiscard]] std::vector<Color> PieceColours(const PieceBoard& grid, std::int32_t m,
                                              std::int32_t n);

// Gives the white pixels of every cell that holds a piece its piece's colour, as DrawBoard drew
// `board`; lines and empty cells stay black.
void DrawColours(const PieceBoard& grid, BoardGeometry board, const std::vector<Color>& colours,
                 Bitmap& bitmap);
// The same for pixel row `y` alone, in `row`.
void ColourRow(const PieceBoard& grid, BoardGeometry board, const std::vector<Color>& colours,
               std::int32_t y, Color* row);

}  // namespace quembly
