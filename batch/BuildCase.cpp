/*
 * Builds one board, formats its answer and input, counts its pieces and, when a picture path is
 * given, encodes the picture, all from that same board, so the results agree.
 */
#include "batch/BuildCase.h"

#include <cerrno>
#include <utility>

#include "partition/BuildPartition.h"
#include "picture/PictureExport.h"
#include "platform/InOutError.h"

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
    EncodedPicture picture = EncodeBoardPicture(board, input.m, input.n, width, height, options,
                                                PictureFormatOf(paths.picture));
    // The throw leaves before the return, so a failed picture yields no case at all, not even the
    // texts already formatted.
    if (!picture.failure.empty()) throw EInOutError(paths.picture, EIO, picture.failure);
    built.files.picture = std::move(picture.bytes);
  }
  return built;
}

}  // namespace quembly
