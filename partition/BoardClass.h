// Which way the generator builds a board: the plan that n, m and k choose, whether it is built
// with columns and rows exchanged, and how the limit k finishes it. The truth of
// BuildPartition, which takes its plan from the same table, for choosing test cases that
// exercise every way.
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
};

struct BoardClass {
  Plan plan = Plan::Standard;
  bool exchanged = false;
  LimitRegime limit = LimitRegime::Full;
  std::int32_t fullCount = 0;  // F
};

// The way BuildPartition builds the board of m columns and n rows under limit k, told by
// building it on a board of its own: PieceGrid is left as it was.
[[nodiscard]] BoardClass ClassOfBoard(std::int32_t m, std::int32_t n, std::int32_t k);

// Every plan, and every limit, in the order of the lists above.
constexpr Plan kPlans[] = {
    Plan::TwoRows,          Plan::ThreeRows,          Plan::Standard,
    Plan::FourByFourCorner, Plan::NineteenCellCorner, Plan::FiveByNineCorner};
constexpr LimitRegime kLimits[] = {
    LimitRegime::Empty,        LimitRegime::One,  LimitRegime::Merged,   LimitRegime::CutShort,
    LimitRegime::OneBelowFull, LimitRegime::Full, LimitRegime::AboveFull};

// "2 rows", "3 rows", "standard", "4x4 corner", "19-cell corner", "5x9 corner".
[[nodiscard]] const char* PlanName(Plan plan);
// "empty", "k 1", "merge step", "cut short", "F - 1", "full", "above F".
[[nodiscard]] const char* LimitName(LimitRegime limit);
// The same as short names for file names: "2rows", "3rows", "standard", "4x4", "19cell", "5x9".
[[nodiscard]] const char* PlanSlug(Plan plan);
// "empty", "k1", "merge", "cut", "fminus1", "full", "abovef".
[[nodiscard]] const char* LimitSlug(LimitRegime limit);

}  // namespace quembly
