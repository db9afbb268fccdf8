#include "testfiles/WriteTestFiles.h"

#include "partition/PieceGrid.h"
#include "platform/SafeReplace.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

CasePaths CasePathsIn(const std::filesystem::path& folder, const std::string& stem) {
  return {(folder / (stem + ".out")).string(), (folder / (stem + ".in")).string()};
}

namespace {

// The folder's advisory lock, held while both files of a case are replaced, so that two
// writers (two windows, a window and quembly-gen) always leave one case's pair. Taking it is
// best effort: where the folder cannot be opened the file steps report what is wrong.
class FolderLock {
 public:
  FolderLock(FileSystem& fs, const std::string& file) : fs_(fs) {
    if (fs_.LockFolder(FolderOf(file), true, fd_) != 0) fd_ = -1;
  }
  ~FolderLock() {
    if (fd_ >= 0) fs_.Close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FileSystem& fs_;
  int fd_ = -1;
};

}  // namespace

std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k, const CasePaths& paths,
                            FileSystem& fs, LineEnd eol) {
  const FolderLock lock(fs, paths.answer);
  ReplaceFile(fs, paths.answer, FormatAnswer(PieceGrid, m, n, eol));
  ReplaceFile(fs, paths.input, FormatInput(m, n, k, eol));
  return LargestPiece(PieceGrid, m, n);
}

}  // namespace quembly
