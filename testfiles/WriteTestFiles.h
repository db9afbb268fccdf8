// Writing a test case: a built board as "qb.out" and its size and limit as "qb.in",
// each replaced whole, so that other programs only ever see complete files.
#pragma once

#include <cstdint>

#include "platform/FileSystem.h"
#include "testfiles/CaseWriter.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// Writes the answer file, then the input file, for the m columns and n rows of `board` with
// limit k, and returns the largest number on the board (0 when none is positive). Throws
// EInOutError at the first failing step, as WriteCase does: a reader that takes the folder's shared
// flock sees one case's pair.
std::int32_t WriteTestFiles(const PieceBoard& board, std::int32_t m, std::int32_t n, std::int32_t k,
                            const CasePaths& paths = {}, FileSystem& fs = RealFileSystem(),
                            LineEnd eol = LineEnd::CrLf);

}  // namespace quembly
