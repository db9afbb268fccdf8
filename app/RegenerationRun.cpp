/*
 * Chains reading, building, painting and writing, and turns the piece count that the writing
 * returns into the label's text.
 */
#include "app/RegenerationRun.h"

#include "partition/BuildPartition.h"

namespace quembly {

std::int32_t MakeCase(const BoardInput& input, const PaintStep& paint, const TestFileNames& names) {
  BuildPartition(input.m, input.n, input.k);
  // Calling an empty std::function would throw, so the step is tested first.
  if (paint) paint(input.m, input.n);
  return WriteTestFiles(input.m, input.n, input.k, names);
}

std::string PieceCountText(std::int32_t count) {
  // The two escaped bytes are ü in UTF-8, so 16 gives "Tükke: 16".
  return "T\xC3\xBCkke: " + std::to_string(count);
}

std::optional<std::string> RegenerationRun(std::string_view nText, std::string_view mText,
                                           std::string_view kText, const PaintStep& paint,
                                           const TestFileNames& names) {
  const auto read = ReadBoardInput(nText, mText, kText);
  const auto* input = std::get_if<BoardInput>(&read);
  if (input == nullptr) return std::nullopt;
  return PieceCountText(MakeCase(*input, paint, names));
}

}  // namespace quembly
