// The answer rules on every finished board the program can make: every board of 2 <= n <= 100
// and 3 <= m <= 100 with every k from 1 to F + 1 and k 0, -1 and both ends of 32 bits, where F
// is the board's count of pieces without a limit. A right board holds only numbers from 0 to
// its largest, uses every number from 1 to it, makes each number one area through cell sides
// that holds an L of three cells of one 2 by 2 square, and has min(k, F) pieces (none for k <
// 1). Checked here on the grid itself, apart from the judge's checker; on every core.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testing/BoardText.h"
#include "testing/Sanitized.h"

namespace quembly {
namespace {

// One thread's room for checking boards, reused from board to board: a board of 8.5 million is
// checked in microseconds only without allocating.
struct Scratch {
  static constexpr std::size_t kNumbers = GridSize * GridSize + 1;
  std::int32_t cells[kNumbers];
  std::int32_t areas[kNumbers];
  bool hasL[kNumbers];
  std::int32_t parent[GridSize * GridSize];  // of each cell, towards its area's root
};

// What is wrong with the board of m columns and n rows in PieceGrid for limit k, whose count
// without a limit is F; "" when nothing is.
std::string BrokenRule(std::int32_t m, std::int32_t n, std::int32_t k, std::int32_t F, Scratch& s) {
  const std::int32_t want = k < 1 ? 0 : std::min(k, F);
  std::int32_t largest = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t cell = PieceGrid.at(c, r);
      if (cell < 0) return "a negative number";
      largest = std::max(largest, cell);
    }
  }
  if (largest != want)
    return "largest " + std::to_string(largest) + ", not " + std::to_string(want);
  const auto count = static_cast<std::size_t>(largest) + 1;
  std::fill(s.cells, s.cells + count, 0);
  std::fill(s.areas, s.areas + count, 0);
  std::fill(s.hasL, s.hasL + count, false);
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r)
      ++s.cells[PieceGrid.at(c, r)];
  }
  // An L: three cells of one number in a 2 by 2 square, with or without its top-left cell.
  for (std::int32_t c = 1; c < m; ++c) {
    for (std::int32_t r = 1; r < n; ++r) {
      const std::int32_t a = PieceGrid.at(c, r), b = PieceGrid.at(c + 1, r),
                         d = PieceGrid.at(c, r + 1), e = PieceGrid.at(c + 1, r + 1);
      if ((a == b && (a == d || a == e)) || (a == d && a == e)) s.hasL[a] = true;
      if (b == d && b == e) s.hasL[b] = true;
    }
  }
  // Each number's areas through cell sides, joined cell by cell with the cell on its right and
  // the one below where they hold the same number; an area is counted at its root.
  const auto index = [n](std::int32_t c, std::int32_t r) { return (c - 1) * n + (r - 1); };
  const auto root = [&s](std::int32_t at) {
    while (s.parent[at] != at)
      at = s.parent[at] = s.parent[s.parent[at]];
    return at;
  };
  for (std::int32_t at = 0; at < m * n; ++at)
    s.parent[at] = at;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t v = PieceGrid.at(c, r);
      if (c < m && PieceGrid.at(c + 1, r) == v) s.parent[root(index(c + 1, r))] = root(index(c, r));
      if (r < n && PieceGrid.at(c, r + 1) == v) s.parent[root(index(c, r + 1))] = root(index(c, r));
    }
  }
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      if (root(index(c, r)) == index(c, r)) ++s.areas[PieceGrid.at(c, r)];
    }
  }
  for (std::int32_t v = 1; v <= largest; ++v) {
    if (s.cells[v] == 0) return "number " + std::to_string(v) + " unused";
    if (s.areas[v] != 1) return "piece " + std::to_string(v) + " in two parts";
    if (!s.hasL[v]) return "piece " + std::to_string(v) + " holds no L";
  }
  return "";
}

TEST(PieceRulesTest, EveryBoardUnderEveryLimitKeepsTheAnswerRules) {
  std::atomic<int> nextRow{2};
  std::atomic<long> cases{0}, broken{0};
  std::mutex shown;
  std::string examples;
  const auto work = [&] {
    const auto scratch = std::make_unique<Scratch>();
    for (int n = nextRow++; n <= GridSize; n = nextRow++) {
      for (int m = 3; m <= GridSize; ++m) {
        BuildPartition(m, n, INT32_MAX);
        const std::int32_t F = LargestPiece(PieceGrid, m, n);
        std::vector<std::int32_t> limits = {0, -1, INT32_MIN, INT32_MAX};
        for (std::int32_t k = 1; k <= F + 1; ++k) {
          // Under the sanitizer: the small limits, where the corner plans start and are mended,
          // and the last ones below F.
          if (!kSanitized || k <= 16 || k >= F - 8) limits.push_back(k);
        }
        for (const std::int32_t k : limits) {
          BuildPartition(m, n, k);
          ++cases;
          const std::string why = BrokenRule(m, n, k, F, *scratch);
          if (why.empty()) continue;
          if (++broken <= 8) {
            const std::lock_guard<std::mutex> lock(shown);
            examples += std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(k) +
                        ": " + why + "\n  " + BoardText(m, n) + "\n";
          }
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    threads.emplace_back(work);
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(broken, 0) << broken << " of " << cases << " boards break a rule, among them\n"
                       << examples;
  EXPECT_GT(cases, kSanitized ? 250000 : 8000000);
}

}  // namespace
}  // namespace quembly
