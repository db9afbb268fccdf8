#include "batch/BuildCase.h"

#include "partition/BuildPartition.h"
#include "picturemodule/PictureModule.h"

namespace quembly {

BuiltCase BuildCase(const BoardInput& input, const CasePaths& paths, LineEnd eol,
                    const PictureSize& size, PictureOptions options) {
  const PieceBoard board = BuiltBoard(input.m, input.n, input.k);
  BuiltCase built;
  built.files.answer = FormatAnswer(board, input.m, input.n, eol);
  built.files.input = FormatInput(input.m, input.n, input.k, eol);
  built.count = LargestPiece(board, input.m, input.n);
  if (!paths.picture.empty()) {
    const auto [width, height] = size.AreaFor(input.m, input.n);
    built.files.picture = BoardPictureBytes(board, input.m, input.n, width, height, options,
                                            PictureFormatOf(paths.picture), paths.picture);
  }
  return built;
}

}  // namespace quembly
