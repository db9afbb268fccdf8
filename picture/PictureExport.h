// The board picture as a file, for checking a case and for problem statements: PNG, the
// window's drawing pixel for pixel, or SVG and PDF, the same geometry as vector shapes that
// give the same pixels at 1:1; the piece numbers, when shown, as text on top. Knows no toolkit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardPicture.h"
#include "picture/PictureFormat.h"
#include "picture/PieceLabels.h"
#include "platform/Bitmap.h"
#include "platform/FileSystem.h"

namespace quembly {

// The bytes of a picture file, or why its writer could not make them.
struct EncodedPicture {
  std::string bytes;
  std::string failure;  // "" when the bytes were made
};

// The picture file of `drawing` with `labels` written on it. Moving the drawing in spares a copy
// of it. Throws EInOutError naming the font's file when numbers are asked for and it cannot be
// read.
[[nodiscard]] EncodedPicture EncodePicture(Bitmap drawing, const std::vector<PieceLabel>& labels,
                                           PictureFormat format);

// The picture file of the board of m columns and n rows of `grid`, drawn for a picture area of
// `width` by `height` with `options`: EncodePicture of DrawBoardPicture's drawing, byte for byte.
[[nodiscard]] EncodedPicture EncodeBoardPicture(const PieceBoard& grid, std::int32_t m,
                                                std::int32_t n, std::int32_t width,
                                                std::int32_t height, PictureOptions options,
                                                PictureFormat format);

// Writes the picture to `path` in the format its suffix names, replacing the file safely.
// Throws EInOutError, with the writer's reason where the bytes could not be made.
void ExportPicture(const Bitmap& drawing, const std::vector<PieceLabel>& labels,
                   const std::string& path, FileSystem& fs = RealFileSystem());

}  // namespace quembly
