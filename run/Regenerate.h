// The one piece of work behind every change of a box and every resize: build the partition of
// the accepted texts, paint it, write the test files and give the piece count. Free of widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/FileSystem.h"
#include "run/BoardInput.h"
#include "testfiles/WriteTestFiles.h"

namespace quembly {

// Paints the m columns and n rows of a built board; an empty step paints nothing.
using PaintStep = std::function<void(const PieceBoard& board, std::int32_t m, std::int32_t n)>;

// One regeneration run of the texts as the input rules read them: the piece count, or nothing
// (and nothing changed) when they were refused. Throws EInOutError when a file cannot be
// written, after the board was built and painted.
[[nodiscard]] std::optional<std::int32_t> Regenerate(const BoardReading& read,
                                                     const PaintStep& paint = {},
                                                     const CasePaths& paths = {},
                                                     FileSystem& fs = RealFileSystem());

}  // namespace quembly
