// Where a batch puts its cases: the plain qb.NN.in/qb.NN.out of earlier versions, or the
// folders and names that judge systems' problem packages expect.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testfiles/CaseWriter.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

enum class Layout {
  Plain,    // DIR/qb.NN.in, DIR/qb.NN.out
  Kattis,   // DIR/data/secret/NN.in, NN.ans: Kattis problem packages, DOMjudge, BAPCtools
  Polygon,  // DIR/tests/NN, NN.a
  Cms,      // DIR/input/inputI.txt, DIR/output/outputI.txt, I from 0: CMS's Italian format
};

// The layout called `name` ("plain", "kattis", "polygon", "cms").
[[nodiscard]] std::optional<Layout> LayoutNamed(std::string_view name);

// The line ends of a layout's files unless chosen: CR LF for plain, as always; LF for the rest.
[[nodiscard]] LineEnd DefaultLineEnd(Layout layout);

// The number in the names of case `index` (from 0) of a batch of `count` cases: from 1, padded
// with zeros to the width of `count` and to at least two digits, so that names sort in case
// order; for cms from 0 and unpadded, as CMS reads them.
[[nodiscard]] std::string CaseNumber(Layout layout, std::size_t index, std::size_t count);

// The files of the case numbered `number` inside `dir`.
[[nodiscard]] CasePaths BatchCasePaths(Layout layout, const std::filesystem::path& dir,
                                       const std::string& number);

// The folders inside `dir` that the layout's files go into.
[[nodiscard]] std::vector<std::filesystem::path> LayoutFolders(Layout layout,
                                                               const std::filesystem::path& dir);

}  // namespace quembly
