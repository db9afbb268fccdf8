// The one piece of work behind every change of a box and every resize: read the three texts,
// build the partition, paint it, write the test files and give the piece count. Free of
// widgets, so quembly-gen makes its cases by the very same steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "app/BoardInput.h"
#include "platform/FileSystem.h"
#include "testfiles/WriteTestFiles.h"

namespace quembly {

// Paints the board of m columns and n rows now in PieceGrid; an empty step paints nothing.
using PaintStep = std::function<void(std::int32_t m, std::int32_t n)>;

// Builds the accepted case into PieceGrid, paints it, writes its two files and returns the
// piece count. An EInOutError leaves it after the board is built and painted.
std::int32_t MakeCase(const BoardInput& input, const PaintStep& paint, const CasePaths& paths = {},
                      FileSystem& fs = RealFileSystem(), LineEnd eol = LineEnd::CrLf);

// The run for texts already read: the piece count, or nothing (and nothing changed) when they
// were refused. Throws EInOutError when a file cannot be written.
[[nodiscard]] std::optional<std::int32_t> Regenerate(
    const std::variant<BoardInput, InputRefusal>& read, const PaintStep& paint,
    const CasePaths& paths, FileSystem& fs);

// One regeneration run: the piece count, or nothing (and nothing changed) when a text is
// refused by the input rules. Throws EInOutError when a file cannot be written.
[[nodiscard]] std::optional<std::int32_t> Regenerate(std::string_view nText, std::string_view mText,
                                                     std::string_view kText,
                                                     const PaintStep& paint = {},
                                                     const CasePaths& paths = {},
                                                     FileSystem& fs = RealFileSystem());

}  // namespace quembly
