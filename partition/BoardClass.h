// Which way the generator builds a board: the plan that n, m and k choose, whether it is built
// with columns and rows exchanged, how the limit k finishes it, and what the run did at each of
// its branches. The truth of BuildPartition, which takes its plan from the same table and keeps
// the trace as it runs, for choosing test cases that exercise every way.
#pragma once

#include <cstdint>

namespace quembly {

enum class Plan {
  TwoRows,             // n = 2
  ThreeRows,           // n = 3
  Standard,            // the standard plan of three regions of blocks
  FourByFourCorner,    // from a 4 by 4 shape of five pieces in the bottom-right corner
  NineteenCellCorner,  // from a 19-cell shape in the corner
  FiveByNineCorner,    // from a 5 by 9 shape of fifteen pieces in the corner
  Fallback,            // the standard plan, for a corner plan's board whose k or m is too small
};

// How the limit finishes the board, against F, the count of pieces without a limit.
enum class LimitRegime {
  Empty,         // k below 1: every cell 0
  One,           // k = 1: the numbers lowered, the first piece's cells read as empty
  Merged,        // 1 < k < F with the merge step: the last block's second piece joined
  CutShort,      // 1 < k < F without it: the last block fits the limit
  OneBelowFull,  // k = F - 1
  Full,          // k = F
  AboveFull,     // k above F: every cell covered as at F
};

struct PlanChoice {
  Plan plan = Plan::Standard;
  bool exchanged = false;
  Plan refused = Plan::Standard;  // for the fallback: the corner plan whose condition failed
  bool tooFewColumns = false;     // for the fallback: m below 4, not k too small
};

// The groups of blocks, in the order a plan lays them: the two-row plan's starting block, the
// blocks of a corner shape, the three regions, and the fix-up block of n and m both 5 mod 6.
enum class BlockGroup { StartingBlock, Corner, Region1, Region2, Region3, FixUpBlock };
constexpr int kBlockGroups = 6;

// How the merge step (a last block one piece over the limit) chose the piece it joins: the
// neighbour whose piece made the hit, the other neighbour, the hit cell's own piece, or, with
// no hit on the board, none (every number above the last is lowered alone).
enum class MergeHit { NoMerge, HitNeighbour, OtherNeighbour, SamePiece, NoHit };

// A step that the plan takes only under some limits: not in the plan, laid, or skipped.
enum class Step { None, Laid, Skipped };

// What one run did at each branch that the limit or the board decides.
struct RunTrace {
  std::int32_t planKey = 0;         // (n mod 6) * 10 + m mod 6, -1 for two and three rows
  Step startingBlock = Step::None;  // the two-row plan's block over the last three columns
  Step fixUp = Step::None;          // the fix-up piece or block of planKey 15, 51, 22, 25, 52, 55
  MergeHit merge = MergeHit::NoMerge;
  bool mended = false;                         // phase 9 joined a stray area to another piece
  std::int32_t placed[kBlockGroups] = {};      // blocks laid, by group
  std::int32_t skipped[kBlockGroups] = {};     // blocks the limit left out, by group
  std::int32_t firstPiece[kBlockGroups] = {};  // the first number of each group's first block
  std::int32_t lastPiece[kBlockGroups] = {};   // ... and of its last block laid
  std::int32_t fixUpPiece = 0;                 // the number a fix-up piece would take
};

struct BoardClass {
  Plan plan = Plan::Standard;
  bool exchanged = false;
  Plan refused = Plan::Standard;  // as in PlanChoice
  bool tooFewColumns = false;
  LimitRegime limit = LimitRegime::Full;
  std::int32_t fullCount = 0;  // F
  RunTrace trace;              // of the run under k
};

// The way BuildPartition builds the board of m columns and n rows under limit k, told by
// building it on a board of its own: PieceGrid is left as it was.
[[nodiscard]] BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k);
// The same for a caller that knows F, the board's count of pieces without a limit.
[[nodiscard]] BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k,
                                      std::int32_t fullCount);
// F, and the trace of the run without a limit, of the board of m columns and n rows.
[[nodiscard]] BoardClass ClassOfFullBoard(std::int32_t m, std::int32_t n);

// Every plan, and every limit, in the order of the lists above.
constexpr Plan kPlans[] = {Plan::TwoRows,         Plan::ThreeRows,        Plan::Standard,
                           Plan::Fallback,        Plan::FourByFourCorner, Plan::NineteenCellCorner,
                           Plan::FiveByNineCorner};
constexpr LimitRegime kLimits[] = {
    LimitRegime::Empty,        LimitRegime::One,  LimitRegime::Merged,   LimitRegime::CutShort,
    LimitRegime::OneBelowFull, LimitRegime::Full, LimitRegime::AboveFull};

// "2 rows", "3 rows", "standard", "fallback", "4x4 corner", "19-cell corner", "5x9 corner".
[[nodiscard]] const char* PlanName(Plan plan);
// "empty", "k 1", "merge step", "cut short", "F - 1", "full", "above F".
[[nodiscard]] const char* LimitName(LimitRegime limit);
// The same as short names for file names: "2-rows", "3-rows", "standard", "fallback", "4x4",
// "19-cell", "5x9".
[[nodiscard]] const char* PlanSlug(Plan plan);
// "empty", "one-piece", "merged", "cut-short", "one-below-max", "at-max", "above-max".
[[nodiscard]] const char* LimitSlug(LimitRegime limit);

}  // namespace quembly
