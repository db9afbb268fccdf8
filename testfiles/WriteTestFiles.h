// Writing a test case: the board of PieceGrid as "qb.out" and its size and limit as "qb.in",
// each replaced whole, so that other programs only ever see complete files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/FileSystem.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// Where a case goes: by default "qb.out" and "qb.in" in the current directory.
struct CasePaths {
  std::string answer = "qb.out";
  std::string input = "qb.in";
};

// STEM.out and STEM.in inside `folder` ("" is the current directory).
[[nodiscard]] CasePaths CasePathsIn(const std::filesystem::path& folder,
                                    const std::string& stem = "qb");

// The advisory lock (flock) on the folder of `file`, held while a case's files are put in place,
// so that two writers (two windows, a window and quembly-gen) always leave one case's pair. Best
// effort: where the folder cannot be opened, the file steps report what is wrong.
class FolderLock {
 public:
  FolderLock(FileSystem& fs, const std::string& file);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FileSystem& fs_;
  int fd_ = -1;
};

// Writes the answer file, then the input file, for the board of m columns and n rows with limit
// k, and returns the largest number on the board (0 when none is positive). Throws EInOutError at
// the first failing step; the input file is not touched unless the answer file is in place.
// Holds the FolderLock of the answer's folder meanwhile: a reader that takes a shared flock sees
// one case's pair.
std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k,
                            const CasePaths& paths = {}, FileSystem& fs = RealFileSystem(),
                            LineEnd eol = LineEnd::CrLf);

}  // namespace quembly
