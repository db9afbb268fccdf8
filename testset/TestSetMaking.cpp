// Making the test set from every board: the candidates (each board under the limits where its
// classes change), their classes, the greedy cover, and the cases drawn by class.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <map>
#include <thread>
#include <tuple>
#include <unordered_map>

#include <queue>

#include "partition/BoardClass.h"
#include "partition/BuildPartition.h"
#include "partition/CaseDraw.h"
#include "partition/PieceBoard.h"
#include "testset/TestSet.h"

namespace quembly {
namespace {

// A case and its classes, as numbers into EveryClassName.
struct Candidate {
  BoardInput input;
  std::vector<std::uint16_t> classes;
};

// Runs `work(i)` for every i below `count` on `threads` threads (0: every core); each i once.
template <typename Work>
void OnThreads(unsigned threads, std::size_t count, const Work& work) {
  std::atomic<std::size_t> next{0};
  const unsigned many = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> running;
  for (unsigned t = 0; t < many; ++t) {
    running.emplace_back([&] {
      for (std::size_t i = next++; i < count; i = next++)
        work(i);
    });
  }
  for (std::thread& thread : running)
    thread.join();
}

// Every board with its limits, classified on `threads` threads, in order of n, m and the limits.
std::vector<Candidate> Candidates(bool wide, unsigned threads) {
  const std::vector<std::string> names = EveryClassName();
  std::unordered_map<std::string, std::uint16_t> numberOf;
  for (std::size_t i = 0; i < names.size(); ++i)
    numberOf.emplace(names[i], static_cast<std::uint16_t>(i));
  const std::int32_t columns = GridSize - MinColumns + 1;
  const std::size_t boards = static_cast<std::size_t>((GridSize - MinRows + 1) * columns);
  std::vector<std::vector<Candidate>> byBoard(boards);
  OnThreads(threads, boards, [&](std::size_t b) {
    const std::int32_t n = MinRows + static_cast<std::int32_t>(b) / columns;
    const std::int32_t m = MinColumns + static_cast<std::int32_t>(b) % columns;
    const std::int32_t F = ClassOfFullBoard(m, n).fullCount;
    for (const std::int32_t k : LimitsToTry(m, n, wide)) {
      const BoardInput input{m, n, k};
      Candidate candidate{input, {}};
      for (const std::string& name : ClassesOf(input, ClassOfBoard(m, n, k, F)))
        candidate.classes.push_back(numberOf.at(name));
      byBoard[b].push_back(std::move(candidate));
    }
  });
  std::vector<Candidate> all;
  for (std::vector<Candidate>& board : byBoard) {
    for (Candidate& candidate : board)
      all.push_back(std::move(candidate));
  }
  return all;
}

// The greedy cover: again and again the candidate that meets the most classes not met yet, the
// first of equals. Lazily: a candidate's count only falls, so one whose count, made fresh, is
// still the largest is the one the plain greedy would take.
std::vector<std::size_t> GreedyCover(const std::vector<Candidate>& candidates,
                                     std::vector<bool>& met) {
  using Entry = std::pair<std::size_t, std::size_t>;  // the count, and the candidate
  const auto before = [](const Entry& a, const Entry& b) {
    return a.first != b.first ? a.first < b.first : a.second > b.second;
  };
  std::priority_queue<Entry, std::vector<Entry>, decltype(before)> queue(before);
  for (std::size_t i = 0; i < candidates.size(); ++i)
    queue.push({candidates[i].classes.size(), i});
  std::vector<std::size_t> chosen;
  while (!queue.empty()) {
    Entry top = queue.top();
    queue.pop();
    std::size_t fresh = 0;
    for (const std::uint16_t c : candidates[top.second].classes)
      fresh += met[c] ? 0 : 1;
    if (fresh == 0) continue;
    if (fresh < top.first) {
      queue.push({fresh, top.second});
      continue;
    }
    chosen.push_back(top.second);
    for (const std::uint16_t c : candidates[top.second].classes)
      met[c] = true;
  }
  // A case taken early may be met whole by those taken after it: the latest first, each such
  // case is left out.
  std::vector<int> meeting(met.size(), 0);
  for (const std::size_t i : chosen) {
    for (const std::uint16_t c : candidates[i].classes)
      ++meeting[c];
  }
  std::vector<std::size_t> kept;
  for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
    const std::vector<std::uint16_t>& classes = candidates[*i].classes;
    if (std::all_of(classes.begin(), classes.end(),
                    [&](std::uint16_t c) { return meeting[c] > 1; })) {
      for (const std::uint16_t c : classes)
        --meeting[c];
    } else {
      kept.push_back(*i);
    }
  }
  return kept;
}

}  // namespace

std::vector<std::int32_t> LimitsToTry(std::int32_t m, std::int32_t n, bool wide) {
  const BoardClass full = ClassOfFullBoard(m, n);
  const std::int32_t F = full.fullCount;
  std::vector<std::int64_t> limits = {F, F + 1, F - 1, F - 2, F / 2, F / 2 + 1};
  for (std::int32_t k = 0; k <= 7; ++k)
    limits.push_back(k);
  limits.push_back(INT32_MAX);
  limits.push_back(INT32_MIN);
  const RunTrace& trace = full.trace;
  for (int g = 0; g < kBlockGroups; ++g) {
    if (trace.placed[g] == 0) continue;
    const std::int32_t first = trace.firstPiece[g], last = trace.lastPiece[g];
    const std::int32_t middle = first + 2 * ((last - first) / 4);
    for (const std::int32_t b : {first, middle, last}) {
      for (const std::int32_t k : {b - 1, b, b + 1})
        limits.push_back(k);
    }
    limits.push_back(last + 2);
  }
  if (trace.fixUp != Step::None) {
    limits.push_back(trace.fixUpPiece - 1);
    limits.push_back(trace.fixUpPiece);
  }
  if (wide) {
    for (std::int64_t k = -2; k <= 40; ++k)
      limits.push_back(k);
    for (std::int64_t k = static_cast<std::int64_t>(F) - 40; k <= F + 2; ++k)
      limits.push_back(k);
  }
  std::vector<std::int32_t> unique;
  for (const std::int64_t k : limits) {
    if (k < INT32_MIN || k > INT32_MAX) continue;
    const auto limit = static_cast<std::int32_t>(k);
    if (std::find(unique.begin(), unique.end(), limit) == unique.end()) unique.push_back(limit);
  }
  return unique;
}

TestSetTable MakeTestSetTable(unsigned threads) {
  const std::vector<std::string> names = EveryClassName();
  const std::vector<Candidate> candidates = Candidates(false, threads);
  std::vector<bool> met(names.size(), false);
  const std::vector<std::size_t> chosen = GreedyCover(candidates, met);
  TestSetTable table;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (met[i]) table.classes.push_back(names[i]);
  }
  for (const std::size_t i : chosen) {
    std::string covers;
    for (const std::uint16_t c : candidates[i].classes)
      covers += (covers.empty() ? "" : "; ") + names[c];
    table.cases.push_back({candidates[i].input, covers});
  }
  std::sort(table.cases.begin(), table.cases.end(), [](const auto& a, const auto& b) {
    return std::tie(a.input.n, a.input.m, a.input.k) < std::tie(b.input.n, b.input.m, b.input.k);
  });
  return table;
}

std::vector<SuggestedCase> RandomCases(std::uint64_t seed, std::size_t perClass) {
  if (perClass == 0) return {};
  // The boards that meet each class of a plan and a limit, in order of n and m.
  const std::vector<std::string> names = EveryClassName();
  std::map<std::uint16_t, std::vector<BoardInput>> boards;
  for (const Candidate& candidate : Candidates(false, 0)) {
    std::vector<BoardInput>& of = boards[candidate.classes.front()];
    if (of.empty() || of.back().m != candidate.input.m || of.back().n != candidate.input.n) {
      of.push_back(candidate.input);
    }
  }
  std::vector<SuggestedCase> drawn;
  for (const auto& entry : boards) {
    const std::string& name = names[entry.first];
    // The class of the pool's first case, drawn as the packages' generator draws it; where the
    // draw meets none (never, for a class some board meets), that case itself.
    const BoardInput& first = entry.second.front();
    const BoardClass known = ClassOfBoard(first.m, first.n, first.k);
    for (std::size_t taken = 0; taken < perClass; ++taken) {
      const DrawnCase found =
          DrawCaseOfClass(seed, {known.plan, known.exchanged, known.limit}, taken);
      const BoardInput input = found.found ? BoardInput{found.m, found.n, found.k} : first;
      drawn.push_back({input, "drawn: " + name});
    }
  }
  return drawn;
}

}  // namespace quembly
