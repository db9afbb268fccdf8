// Saving the window's picture under a name the user chose: which formats a name may ask for,
// and the file each writes, the bitmap on show or the same drawing as shapes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "picture/PieceLabels.h"
#include "platform/Bitmap.h"
#include "platform/FileSystem.h"

namespace quembly {

// The name the user typed, with ".png" added where it has no suffix.
[[nodiscard]] std::string PictureFileName(const std::string& typed);

// Why a picture cannot be saved as `path`, or none: .png, .jpg, .jpeg, .svg and .pdf are
// written, in any case of their letters.
[[nodiscard]] std::optional<std::string> RefusedPictureSuffix(const std::string& path);

// Draws the board on show again without the numbers' letters into a bitmap, and gives where the
// numbers go.
using DrawWithoutLetters = std::function<std::vector<PieceLabel>(Bitmap& drawing)>;

// Saves the picture as `path`, which RefusedPictureSuffix lets through: PNG and JPEG (Qt's
// writer) are the bitmap on show, numbers and all; SVG and PDF draw the numbers as text over
// the shapes that `draw` gives, or are the bitmap on show where there is no board to draw (null
// `draw`). Replaces the file safely; throws EInOutError, with the writer's reason where it
// could not make the bytes.
void SavePictureFile(FileSystem& fs, const std::string& path, const Bitmap& shown,
                     const DrawWithoutLetters& draw);

}  // namespace quembly
