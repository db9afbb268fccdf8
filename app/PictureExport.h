// The board picture as a PNG file, for problem statements: the window's drawing, pixel for
// pixel, black 0,0,0 on white 255,255,255.
#pragma once

#include <optional>
#include <string>

#include "platform/Bitmap.h"
#include "platform/FileSystem.h"

namespace quembly {

// The bytes of `bitmap` as a PNG file, or nothing when the encoder fails.
[[nodiscard]] std::optional<std::string> EncodePng(const Bitmap& bitmap);

// Writes `bitmap` to `path` as PNG, replacing the file safely. Throws EInOutError.
void ExportPicture(const Bitmap& bitmap, const std::string& path,
                   FileSystem& fs = RealFileSystem());

}  // namespace quembly
