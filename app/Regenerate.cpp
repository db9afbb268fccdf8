/*
 * Carries a case from its texts to its files: one overload reads the texts, the other passes an
 * accepted reading to MakeCase and stops at a refusal.
 */
#include "app/Regenerate.h"

#include "partition/BuildPartition.h"

namespace quembly {

std::int32_t MakeCase(const BoardInput& input, const PaintStep& paint, const CasePaths& paths,
                      FileSystem& fs, LineEnd eol) {
  // Comes before the painting, which is told only the sizes and finds the pieces in PieceGrid.
  BuildPartition(input.m, input.n, input.k);
  if (paint) paint(input.m, input.n);
  return WriteTestFiles(input.m, input.n, input.k, paths, fs, eol);
}

std::optional<std::int32_t> Regenerate(const std::variant<BoardInput, InputRefusal>& read,
                                       const PaintStep& paint, const CasePaths& paths,
                                       FileSystem& fs) {
  const auto* input = std::get_if<BoardInput>(&read);
  // Null means a refusal: the earlier board and files stay.
  if (input == nullptr) return std::nullopt;
  return MakeCase(*input, paint, paths, fs);
}

std::optional<std::int32_t> Regenerate(std::string_view nText, std::string_view mText,
                                       std::string_view kText, const PaintStep& paint,
                                       const CasePaths& paths, FileSystem& fs) {
  return Regenerate(ReadBoardInput(nText, mText, kText), paint, paths, fs);
}

}  // namespace quembly
