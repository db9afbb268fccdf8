#include "run/Regenerate.h"

#include "partition/BuildPartition.h"

namespace quembly {

std::optional<std::int32_t> Regenerate(const std::variant<BoardInput, Refusal>& read,
                                       const PaintStep& paint, const CasePaths& paths,
                                       FileSystem& fs) {
  const auto* input = std::get_if<BoardInput>(&read);
  if (input == nullptr) return std::nullopt;
  BuildPartition(input->m, input->n, input->k);
  if (paint) paint(input->m, input->n);
  return WriteTestFiles(input->m, input->n, input->k, paths, fs);
}

}  // namespace quembly
