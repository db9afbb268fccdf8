// One case of quembly-gen made ready for writing: built as a board of its own, formatted,
// and its picture drawn when the case has one. The single case and every
// worker of a batch make their cases by it.
#pragma once

#include <cstdint>

#include "picture/BoardPicture.h"
#include "run/BoardInput.h"
#include "testfiles/CaseWriter.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// The bytes of a case's files and its piece count.
struct BuiltCase {
  CaseFiles files;
  std::int32_t count = 0;
};

// The case's files with `eol` line ends, and its picture in the format its path's suffix names
// when `paths` name one, drawn for `size` with `options`. Throws EInOutError naming the picture
// when its writer fails, or the numbers' font when it cannot be read.
[[nodiscard]] BuiltCase BuildCase(const BoardInput& input, const CasePaths& paths, LineEnd eol,
                                  const PictureSize& size = {}, PictureOptions options = {});

}  // namespace quembly
