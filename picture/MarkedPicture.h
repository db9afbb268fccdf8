// A board drawn as Quembly draws its own, with some of its cells marked: what a check found
// wrong in a program's board. Without Qt, so that quembly-gen draws it in its own process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardCell.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "platform/Bitmap.h"

namespace quembly {

// The colour of a marked cell: a red that no piece colour is.
inline constexpr Color kMarkColour = 0xFFE53935;

// Paints every pixel of each cell of `cells` in `drawing`, a drawing of `board`, that is not a
// line in kMarkColour.
void MarkCells(Bitmap& drawing, BoardGeometry board, const std::vector<BoardCell>& cells);

// The picture file in `format` of the board of m columns and n rows of `grid`, drawn for a
// picture area of `width` by `height` with `options` (numbers aside), every pixel of each cell of
// `marked` that is not a line in kMarkColour; with none marked, the bytes of Quembly's own picture
// of that board. Nothing where the picture cannot be made without Qt.
[[nodiscard]] std::optional<std::string> MarkedPicture(const PieceBoard& grid, std::int32_t m,
                                                       std::int32_t n, std::int32_t width,
                                                       std::int32_t height, PictureOptions options,
                                                       const std::vector<BoardCell>& marked,
                                                       PictureFormat format);

}  // namespace quembly
