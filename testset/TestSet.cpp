#include "testset/TestSet.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>

#include "partition/BoardClass.h"
#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testset/CaseClasses.h"

namespace quembly {
namespace {

// The limits tried on each board, the full count F first, so that of equal cases the one that
// shows most of its board is taken: those around F, the small ones where the corner plans
// start, and both ends of 32 bits.
std::vector<std::int32_t> LimitsToTry(std::int32_t F) {
  std::vector<std::int32_t> limits;
  for (const std::int32_t k :
       {F, F + 1, F - 1, F - 2, F / 2, F / 2 + 1, 7, 6, 5, 4, 3, 2, 1, 0, INT32_MAX, INT32_MIN}) {
    if (std::find(limits.begin(), limits.end(), k) == limits.end()) limits.push_back(k);
  }
  return limits;
}

struct Candidate {
  BoardInput input;
  std::vector<std::string> classes;
};

// Every board with the limits of LimitsToTry, in order of n, m and k; made once.
const std::vector<Candidate>& Candidates() {
  static const std::vector<Candidate> all = [] {
    std::vector<Candidate> candidates;
    for (std::int32_t n = MinRows; n <= GridSize; ++n) {
      for (std::int32_t m = MinColumns; m <= GridSize; ++m) {
        const std::int32_t F = ClassOfBoard(m, n, INT32_MAX).fullCount;
        for (const std::int32_t k : LimitsToTry(F)) {
          const BoardInput input{m, n, k};
          candidates.push_back({input, ClassesOf(input)});
        }
      }
    }
    return candidates;
  }();
  return all;
}

// The suggested list and the classes it meets: greedily, the candidate that meets the most
// classes not met yet, the first of equals.
struct Cover {
  std::vector<SuggestedCase> cases;
  std::set<std::string> met;
};

const Cover& TheCover() {
  static const Cover cover = [] {
    Cover made;
    const std::vector<Candidate>& candidates = Candidates();
    while (true) {
      std::size_t best = candidates.size(), bestCount = 0;
      for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::size_t count = 0;
        for (const std::string& name : candidates[i].classes)
          count += made.met.count(name) == 0 ? 1 : 0;
        if (count > bestCount) {
          best = i;
          bestCount = count;
        }
      }
      if (best == candidates.size()) break;
      std::string covers;
      for (const std::string& name : candidates[best].classes) {
        covers += (covers.empty() ? "" : "; ") + name;
        made.met.insert(name);
      }
      made.cases.push_back({candidates[best].input, covers});
    }
    std::sort(made.cases.begin(), made.cases.end(), [](const auto& a, const auto& b) {
      return std::tie(a.input.n, a.input.m, a.input.k) < std::tie(b.input.n, b.input.m, b.input.k);
    });
    return made;
  }();
  return cover;
}

}  // namespace

std::vector<std::string> AllClasses() {
  return AllClassNames(TheCover().met);
}

std::vector<SuggestedCase> SuggestCases() {
  return TheCover().cases;
}

std::vector<SuggestedCase> RandomCases(std::uint64_t seed, std::size_t perClass) {
  // Every candidate by its class of a plan and a limit, in the order of AllClasses.
  std::map<std::string, std::vector<BoardInput>> byClass;
  for (const Candidate& candidate : Candidates())
    byClass[candidate.classes.front()].push_back(candidate.input);
  // splitmix64 by hand: the standard library's distributions differ between libraries, and
  // the same seed must give the same list everywhere.
  std::uint64_t state = seed;
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  };
  std::vector<SuggestedCase> drawn;
  for (const std::string& name : AllClasses()) {
    const auto found = byClass.find(name);
    if (found == byClass.end()) continue;
    std::vector<BoardInput>& pool = found->second;
    for (std::size_t taken = 0; taken < perClass && !pool.empty();) {
      const std::size_t at = static_cast<std::size_t>(next() % pool.size());
      const BoardInput input = pool[at];
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
      drawn.push_back({input, "drawn: " + name});
      ++taken;
    }
  }
  return drawn;
}

}  // namespace quembly
