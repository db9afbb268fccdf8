// Writing a test case: the board of PieceGrid as "qb.out" and its size and limit as "qb.in",
// each replaced whole, so that other programs only ever see complete files.
#pragma once

#include <cstdint>
#include <string>

#include "testfiles/FileSystem.h"

namespace quembly {

// Where a case goes: by default "qb.out" and "qb.in" in the current directory.
struct TestFileNames {
  std::string out = "qb.out";
  std::string in = "qb.in";
};

// Writes the answer file, then the input file, for the board of m columns and n rows with limit
// k, and returns the largest number on the board (0 when none is positive). Throws EInOutError at
// the first failing step; "qb.in" is not touched unless "qb.out" is in place.
std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k,
                            const TestFileNames& names = {}, FileSystem& fs = RealFileSystem());

}  // namespace quembly
