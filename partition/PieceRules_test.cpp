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
  const auto numbers = [&] {
    std::int32_t largest = 0;
    for (std::int32_t c = 1; c <= m; ++c) {
      for (std::int32_t r = 1; r <= n; ++r) {
        const std::int32_t cell = PieceGrid.at(c, r);
        if (cell < 0) return std::string("a negative number");
        largest = std::max(largest, cell);
      }
    }
    return "largest " + std::to_string(largest) + ", not " + std::to_string(want);
  };
  const auto wanted = [want](std::int32_t v) {
    return static_cast<std::uint32_t>(v) <= static_cast<std::uint32_t>(want);
  };
  const auto count = static_cast<std::size_t>(want) + 1;
  std::fill(s.cells, s.cells + count, 0);
  std::fill(s.areas, s.areas + count, 0);
  std::fill(s.hasL, s.hasL + count, false);
  const auto index = [n](std::int32_t c, std::int32_t r) { return (c - 1) * n + (r - 1); };
  const auto root = [&s](std::int32_t at) {
    while (s.parent[at] != at)
      at = s.parent[at] = s.parent[s.parent[at]];
    return at;
  };
  for (std::int32_t at = 0; at < m * n; ++at)
    s.parent[at] = at;
  // One pass, column by column: each cell counted for its number; an L (three cells of one
  // number in a 2 by 2 square, with or without its top-left cell) looked for in the square at
  // its lower right; its area joined with the cells on its right and below that hold its number.
  std::int32_t largest = 0;
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      const std::int32_t a = PieceGrid.at(c, r);
      if (!wanted(a)) return numbers();
      largest = std::max(largest, a);
      ++s.cells[a];
      const std::int32_t b = c < m ? PieceGrid.at(c + 1, r) : -1;
      const std::int32_t d = r < n ? PieceGrid.at(c, r + 1) : -1;
      if (c < m && r < n) {
        const std::int32_t e = PieceGrid.at(c + 1, r + 1);
        if ((a == b && (a == d || a == e)) || (a == d && a == e)) s.hasL[a] = true;
        if (b == d && b == e && wanted(b)) s.hasL[b] = true;
      }
      if (b == a) s.parent[root(index(c + 1, r))] = root(index(c, r));
      if (d == a) s.parent[root(index(c, r + 1))] = root(index(c, r));
    }
  }
  if (largest != want) return numbers();
  // An area is counted at its root.
  for (std::int32_t c = 1; c <= m; ++c) {
    for (std::int32_t r = 1; r <= n; ++r) {
      if (s.parent[index(c, r)] == index(c, r)) ++s.areas[PieceGrid.at(c, r)];
    }
  }
  for (std::int32_t v = 1; v <= largest; ++v) {
    if (s.cells[v] == 0) return "number " + std::to_string(v) + " unused";
    if (s.areas[v] != 1) return "piece " + std::to_string(v) + " in two parts";
    if (!s.hasL[v]) return "piece " + std::to_string(v) + " holds no L";
  }
  return "";
}

// Each rule that a board can break, on a board of two rows and three columns put into the grid
// by hand: its rows, then k and F.
TEST(PieceRulesTest, EachBrokenRuleIsNamed) {
  struct Board {
    std::vector<std::vector<std::int32_t>> rows;
    std::int32_t k, F;
    std::string broken;
  };
  const Board boards[] = {
      {{{1, 1, 2}, {1, 2, 2}}, 2, 2, ""},
      {{{0, 0, 0}, {0, 0, 0}}, 0, 2, ""},
      {{{1, 1, 2}, {1, 2, -1}}, 2, 2, "a negative number"},
      {{{1, 1, 3}, {1, 2, 2}}, 2, 2, "largest 3, not 2"},
      {{{1, 1, 2}, {1, 2, 2}}, 0, 2, "largest 2, not 0"},
      {{{1, 1, 2}, {1, 2, 2}}, 3, 3, "largest 2, not 3"},
      {{{1, 1, 3}, {1, 3, 3}}, 3, 3, "number 2 unused"},
      {{{1, 2, 1}, {2, 2, 2}}, 2, 2, "piece 1 in two parts"},
      {{{1, 1, 1}, {2, 2, 2}}, 2, 2, "piece 1 holds no L"},
  };
  const auto scratch = std::make_unique<Scratch>();
  for (const Board& board : boards) {
    for (std::int32_t r = 1; r <= 2; ++r) {
      for (std::int32_t c = 1; c <= 3; ++c)
        PieceGrid.at(c, r) =
            board.rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }
    EXPECT_EQ(BrokenRule(3, 2, board.k, board.F, *scratch), board.broken) << BoardText(3, 2);
  }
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
