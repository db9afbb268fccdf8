/*
 * Judges a program on numbered cases from several threads and keeps the failure with the lowest
 * number. Workers draw indexes from one atomic counter, and StressCase makes a case from index and
 * seed alone, so they share no generator. They share `first` too, which is read and written under
 * the mutex while they run. After a failure at 9 no worker starts on 10 or above, but one still
 * judging 7 finishes, and takes its place if 7 fails too.
 */
#include "judging/Stress.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "batch/StopSignals.h"
#include "partition/BuildPartition.h"
#include "testset/TestSet.h"

namespace quembly {

// Built at the first call; C++ makes that safe when several workers call at once, and the
// reference holds for the rest of the run.
const std::vector<BoardInput>& StressOrder() {
  static const std::vector<BoardInput> order = [] {
    struct Board {
      std::int32_t n, m;
    };
    std::vector<Board> boards;
    for (std::int32_t n = MinRows; n <= GridSize; ++n) {
      for (std::int32_t m = MinColumns; m <= GridSize; ++m)
        boards.push_back({n, m});
    }
    // Boards of 2 by 6 and 3 by 4 both have 12 cells, so the one with fewer rows goes first.
    std::stable_sort(boards.begin(), boards.end(), [](const Board& a, const Board& b) {
      if (a.n * a.m != b.n * b.m) return a.n * a.m < b.n * b.m;
      return a.n < b.n;  // then m, as they were made
    });
    std::vector<BoardInput> cases;
    for (const Board& board : boards) {
      std::vector<std::int32_t> limits = LimitsToTry(board.m, board.n, false);
      // std::unique drops only equal neighbours, so the limits must be sorted before it.
      std::sort(limits.begin(), limits.end());
      limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
      for (const std::int32_t k : limits)
        cases.push_back({board.m, board.n, k});
    }
    return cases;
  }();
  return order;
}

BoardInput StressCase(std::size_t index, std::uint64_t seed) {
  const std::vector<BoardInput>& order = StressOrder();
  if (index < order.size()) return order[index];
  // A draw of its own for each index past the order, so that any thread may make any of them.
  std::mt19937_64 random(seed ^ (0x9e3779b97f4a7c15ULL * (index - order.size() + 1)));
  // Plain remainders of the engine's output, because std::uniform_int_distribution may give other
  // numbers in another standard library. The order of the three draws is part of what a seed
  // means.
  const auto n = static_cast<std::int32_t>(MinRows + random() % (GridSize - MinRows + 1));
  const auto m = static_cast<std::int32_t>(MinColumns + random() % (GridSize - MinColumns + 1));
  const std::int32_t full = n * m / 3;
  // Goes past both ends of 0 to `full`: a board of 5 by 9 has `full` 15, the remainder is 0 to 19,
  // and k is -2 to 17.
  const auto k = static_cast<std::int32_t>(random() % static_cast<std::uint64_t>(full + 5)) - 2;
  return {m, n, k};
}

StressFinding StressSearch(const JudgedProgram& program, const RunLimits& limits, unsigned jobs,
                           double seconds, std::uint64_t seed,
                           const std::function<void(std::size_t)>& progress) {
  const CaseInProgress searching;  // a stop signal waits for the runs and the scratch folder
  const ScratchFolder scratch;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::atomic<std::size_t> next{0}, tried{0};
  std::mutex found;
  StressFinding first;
  // Above any index drawn, so that keepGoing lets all of them through until a failure is stored.
  first.index = SIZE_MAX;
  const auto keepGoing = [&](std::size_t index) {
    if (StopRequested() || std::chrono::steady_clock::now() >= deadline) return false;
    const std::lock_guard lock(found);
    return index < first.index;
  };
  const unsigned threads = std::max(1u, jobs);
  std::atomic<unsigned> running{threads};
  {
    // The threads join at the end of this block, which is why `first` can be read below without
    // the lock.
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        // Counts the worker out on each way of returning; a missed one would keep the progress
        // loop waiting forever.
        struct Ends {
          std::atomic<unsigned>& running;
          ~Ends() { running.fetch_sub(1); }
        } ends{running};
        while (true) {
          const std::size_t index = next.fetch_add(1);
          if (!keepGoing(index)) return;
          const BoardInput input = StressCase(index, seed);
          std::string output;
          const CaseResult result =
              JudgeCase(program, input, scratch.Path(), index, limits, &output);
          // A result that comes in after a stop request is dropped, neither counted nor taken for
          // a failure.
          if (StopRequested()) return;
          tried.fetch_add(1);
          if (result.verdict == Verdict::AC) continue;
          const std::lock_guard lock(found);
          if (index < first.index) first = {true, index, input, result, std::move(output)};
        }
      });
    }
    // Told now and then while the workers run; a person watching reads it, no test waits on it.
    while (progress && running.load() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      progress(tried.load());
    }
  }
  if (!first.found) first.index = tried.load();
  return first;
}

}  // namespace quembly
