#include "testfiles/WriteTestFiles.h"

#include "partition/PieceGrid.h"
#include "platform/SafeReplace.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

CasePaths CasePathsIn(const std::filesystem::path& folder, const std::string& stem) {
  return {(folder / (stem + ".out")).string(), (folder / (stem + ".in")).string()};
}

FolderLock::FolderLock(FileSystem& fs, const std::string& file) : fs_(fs) {
  if (fs_.LockFolder(FolderOf(file), true, fd_) != 0) fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) fs_.Close(fd_);
}

std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k, const CasePaths& paths,
                            FileSystem& fs, LineEnd eol) {
  const FolderLock lock(fs, paths.answer);
  ReplaceFile(fs, paths.answer, FormatAnswer(PieceGrid, m, n, eol));
  ReplaceFile(fs, paths.input, FormatInput(m, n, k, eol));
  return LargestPiece(PieceGrid, m, n);
}

}  // namespace quembly
