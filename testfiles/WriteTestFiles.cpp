#include "testfiles/WriteTestFiles.h"

#include "partition/PieceGrid.h"
#include "platform/SafeReplace.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

CasePaths CasePathsIn(const std::filesystem::path& folder, const std::string& stem) {
  return {(folder / (stem + ".out")).string(), (folder / (stem + ".in")).string()};
}

std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k, const CasePaths& paths,
                            FileSystem& fs, LineEnd eol) {
  ReplaceFile(fs, paths.answer, FormatAnswer(PieceGrid, m, n, eol));
  ReplaceFile(fs, paths.input, FormatInput(m, n, k, eol));
  return LargestPiece(PieceGrid, m, n);
}

}  // namespace quembly
