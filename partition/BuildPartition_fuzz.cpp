// Fuzzing the generator over every accepted board and any limit: the largest number is
// min(k, full count) for k >= 1 and every cell is 0 for k < 1, the cells outside the board stay
// 0, and no cell outside the grid is touched (the grid checks its indices in this build).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testing/BoardText.h"

namespace {

void Fail(int n, int m, std::int32_t k, const char* what) {
  std::fprintf(stderr, "n %d, m %d, k %d: %s\n", n, m, k, what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 7) return 0;
  const int n = quembly::MinRows + data[0] % (quembly::GridSize - quembly::MinRows + 1);
  const int m = quembly::MinColumns + data[1] % (quembly::GridSize - quembly::MinColumns + 1);
  const std::int32_t full = quembly::FullPieceCount(n, m);
  std::uint32_t raw;
  std::memcpy(&raw, data + 3, sizeof raw);
  // Half the inputs take a limit near the board's count, where the merge and the corners act.
  const std::int32_t k = data[2] % 2 == 0 ? static_cast<std::int32_t>(raw % (full + 8)) - 2
                                          : static_cast<std::int32_t>(raw);

  quembly::BuildPartition(m, n, k);

  std::int32_t largest = 0;
  for (int c = 1; c <= quembly::GridSize; ++c) {
    for (int r = 1; r <= quembly::GridSize; ++r) {
      const std::int32_t cell = quembly::PieceGrid.at(c, r);
      if ((c > m || r > n) && cell != 0) Fail(n, m, k, "a cell outside the board is set");
      if (cell < 0) Fail(n, m, k, "a negative cell");
      if (cell > largest) largest = cell;
    }
  }
  const std::int32_t expected = k < 1 ? 0 : (k < full ? k : full);
  if (largest != expected) Fail(n, m, k, "the largest number is not min(k, full count)");
  return 0;
}
