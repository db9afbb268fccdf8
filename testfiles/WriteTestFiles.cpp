/*
 * Formats the global PieceGrid into both texts before WriteCase runs, and looks for the largest
 * number only once that has succeeded.
 */
#include "testfiles/WriteTestFiles.h"

#include "partition/PieceGrid.h"

namespace quembly {

std::int32_t WriteTestFiles(std::int32_t m, std::int32_t n, std::int32_t k, const CasePaths& paths,
                            FileSystem& fs, LineEnd eol) {
  WriteCase(fs, paths, {FormatAnswer(PieceGrid, m, n, eol), FormatInput(m, n, k, eol), ""});
  return LargestPiece(PieceGrid, m, n);
}

}  // namespace quembly
