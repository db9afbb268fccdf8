#include "partition/CaseDraw.h"

#include <algorithm>
#include <climits>

#include "partition/BuildPartition.h"
#include "partition/PartitionRun.h"
#include "partition/PieceBoard.h"

namespace quembly {
namespace {

// SplitMix64: a stream of 64-bit numbers fixed by its seed, in plain integer steps that every
// compiler computes alike (the standard library's distributions differ between libraries).
class CaseStream {
 public:
  explicit CaseStream(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// The limits of the board whose count of pieces is F that give the limit regime `limit`.
void RangeOf(LimitRegime limit, std::int32_t F, std::int64_t& low, std::int64_t& high) {
  switch (limit) {
    case LimitRegime::Empty:
      low = INT32_MIN, high = 0;
      return;
    case LimitRegime::One:
      low = 1, high = 1;
      return;
    case LimitRegime::Merged:
    case LimitRegime::CutShort:
      low = 2, high = std::max(2, F - 2);
      return;
    case LimitRegime::OneBelowFull:
      low = high = F - 1;
      return;
    case LimitRegime::Full:
      low = high = F;
      return;
    case LimitRegime::AboveFull:
      break;
  }
  low = static_cast<std::int64_t>(F) + 1, high = INT32_MAX;
}

// The stream of case `index` of the class named `slug`: each class and each index a stream of
// its own, so that a class's cases do not depend on which others are drawn (FNV-1a of the name).
// The names the classes had when their streams were first drawn: the streams keep them, so that
// a seed draws the same cases in every version. In the order of kPlans and kLimits.
constexpr const char* kPlanKeys[] = {"2rows", "3rows",  "standard", "fallback",
                                     "4x4",   "19cell", "5x9"};
constexpr const char* kLimitKeys[] = {"empty", "k1", "merge", "cut", "fminus1", "full", "abovef"};

// The key of the class's stream: "5x9-exchanged-merge".
std::string StreamKey(const PlanClass& plan) {
  std::string key;
  for (std::size_t i = 0; i < sizeof kPlans / sizeof kPlans[0]; ++i) {
    if (kPlans[i] == plan.plan) key = kPlanKeys[i];
  }
  if (plan.exchanged) key += "-exchanged";
  for (std::size_t i = 0; i < sizeof kLimits / sizeof kLimits[0]; ++i) {
    if (kLimits[i] == plan.limit) key += std::string("-") + kLimitKeys[i];
  }
  return key;
}

std::uint64_t StreamSeed(std::uint64_t seed, const std::string& key, std::uint64_t index) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : key)
    hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
  return seed ^ hash ^ (index * 0xD6E8FEB86659FD93ULL);
}

// Draws of boards before a class is given up: the rarest class met by some board is met in a
// few thousand.
constexpr int kDraws = 200000;

}  // namespace

std::string PlanClassSlug(const PlanClass& plan) {
  return std::string(PlanSlug(plan.plan)) + (plan.exchanged ? "-exchanged" : "") + "-" +
         LimitSlug(plan.limit);
}

bool ReadPlanClassSlug(const std::string& slug, PlanClass& plan) {
  for (const Plan kind : kPlans) {
    for (const bool exchanged : {false, true}) {
      for (const LimitRegime limit : kLimits) {
        const PlanClass named{kind, exchanged, limit};
        if (PlanClassSlug(named) == slug) {
          plan = named;
          return true;
        }
      }
    }
  }
  return false;
}

DrawnCase DrawCaseOfClass(std::uint64_t seed, const PlanClass& plan, std::uint64_t index) {
  CaseStream draw(StreamSeed(seed, StreamKey(plan), index));
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    DrawnCase drawn;
    drawn.n = static_cast<std::int32_t>(draw.Between(MinRows, GridSize));
    drawn.m = static_cast<std::int32_t>(draw.Between(MinColumns, GridSize));
    // The plan without building first, under a limit above any count: a board whose plan
    // there cannot become the class's under a limit is drawn again at once. A limit only turns
    // a corner plan into the fallback.
    const PlanChoice atFull = partition_run::ChoosePlanKind(drawn.m, drawn.n, INT32_MAX);
    const bool fallsBack =
        plan.plan == Plan::Fallback &&
        (atFull.plan == Plan::FourByFourCorner || atFull.plan == Plan::NineteenCellCorner ||
         atFull.plan == Plan::FiveByNineCorner);
    if (!fallsBack && (atFull.plan != plan.plan || atFull.exchanged != plan.exchanged)) continue;
    const std::int32_t F = ClassOfFullBoard(drawn.m, drawn.n).fullCount;
    std::int64_t low = 0, high = 0;
    RangeOf(plan.limit, F, low, high);
    if (low > high) continue;
    drawn.k = static_cast<std::int32_t>(draw.Between(low, high));
    const BoardClass found = ClassOfBoard(drawn.m, drawn.n, drawn.k, F);
    if (found.plan == plan.plan && found.exchanged == plan.exchanged && found.limit == plan.limit) {
      drawn.found = true;
      return drawn;
    }
  }
  return DrawnCase{};
}

DrawnCase DrawAnyCase(std::uint64_t seed) {
  CaseStream draw(StreamSeed(seed, "", 0));
  DrawnCase drawn;
  drawn.n = static_cast<std::int32_t>(draw.Between(MinRows, GridSize));
  drawn.m = static_cast<std::int32_t>(draw.Between(MinColumns, GridSize));
  const std::int32_t F = ClassOfFullBoard(drawn.m, drawn.n).fullCount;
  const LimitRegime limit = kLimits[draw.Next() % (sizeof kLimits / sizeof kLimits[0])];
  std::int64_t low = 0, high = 0;
  RangeOf(limit, F, low, high);
  drawn.k = static_cast<std::int32_t>(draw.Between(low, std::max(low, high)));
  drawn.found = true;
  return drawn;
}

}  // namespace quembly
