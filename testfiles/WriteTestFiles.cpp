/*
 * Both texts are complete in memory before WriteCase starts, and the largest number is taken only
 * after it succeeds.
 */
#include "testfiles/WriteTestFiles.h"

namespace quembly {

std::int32_t WriteTestFiles(const PieceBoard& board, std::int32_t m, std::int32_t n, std::int32_t k,
                            const CasePaths& paths, FileSystem& fs, LineEnd eol) {
  WriteCase(fs, paths, {FormatAnswer(board, m, n, eol), FormatInput(m, n, k, eol), ""});
  return LargestPiece(board, m, n);
}

}  // namespace quembly
