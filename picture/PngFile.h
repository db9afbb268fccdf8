// PNG files of the board's pictures, which hold a few colours in long runs and many rows alike:
// their pixels in a colour table, packed as few bits a pixel as the colours allow.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Bitmap.h"

namespace quembly {

// The bytes of a PNG file with the pixels of `picture` and a resolution of `dotsPerMeter`;
// nothing when it has no pixels or more than 256 colours.
[[nodiscard]] std::optional<std::string> IndexedPng(const Bitmap& picture, int dotsPerMeter);

// The same for a picture of `width` by `height` pixels whose rows `rowAt` gives, top to bottom,
// each good until the next is asked for, or null for a row like the one before; every row is
// asked for twice.
[[nodiscard]] std::optional<std::string> IndexedPng(int width, int height,
                                                    const std::function<const Color*(int)>& rowAt,
                                                    int dotsPerMeter);

// The bytes of a PNG file with the pixels of `picture` in true colour, for a picture of more
// than 256 colours; nothing when it has no pixels.
[[nodiscard]] std::optional<std::string> RgbPng(const Bitmap& picture, int dotsPerMeter);

}  // namespace quembly
