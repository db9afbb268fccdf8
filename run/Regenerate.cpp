/*
 * Returns early on a refusal, before the board is touched; otherwise one board passes through
 * building, painting and writing, and the writer's result becomes the answer.
 */
#include "run/Regenerate.h"

#include "partition/BuildPartition.h"

namespace quembly {

std::optional<std::int32_t> Regenerate(const BoardReading& read, const PaintStep& paint,
                                       const CasePaths& paths, FileSystem& fs) {
  if (read.refusal) return std::nullopt;
  const BoardInput& input = read.input;
  const PieceBoard board = BuiltBoard(input.m, input.n, input.k);
  if (paint) paint(board, input.m, input.n);
  return WriteTestFiles(board, input.m, input.n, input.k, paths, fs);
}

}  // namespace quembly
