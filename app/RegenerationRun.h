// The one piece of work behind every change of a box and every resize: read the three texts,
// build the partition, paint it, write the test files and give the new count label. Free of
// widgets, so quembly-gen makes its cases by the very same steps.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/BoardInput.h"
#include "testfiles/WriteTestFiles.h"

namespace quembly {

// Paints the board of m columns and n rows now in PieceGrid; an empty step paints nothing.
using PaintStep = std::function<void(std::int32_t m, std::int32_t n)>;

// Builds the accepted case into PieceGrid, paints it, writes its two files and returns the
// piece count. An EInOutError leaves it after the board is built and painted.
std::int32_t MakeCase(const BoardInput& input, const PaintStep& paint,
                      const TestFileNames& names = {});

// The count label's text, UTF-8: "Tükke: " followed by the count.
std::string PieceCountText(std::int32_t count);

// One regeneration run. Returns the new label text, or nothing (and changes nothing) when a text
// is refused by the input rules. Throws EInOutError when a file cannot be written.
std::optional<std::string> RegenerationRun(std::string_view nText, std::string_view mText,
                                           std::string_view kText, const PaintStep& paint = {},
                                           const TestFileNames& names = {});

}  // namespace quembly
