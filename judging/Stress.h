// The stress search: the first case, in an order from the smallest board up, on which a program
// is wrong. The boards in order of n times m, then n, then m; on each the limits at which its
// classes change, smallest first; then cases drawn by a seed once those are all tried.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "judging/LocalJudge.h"

namespace quembly {

// Every case of the search's fixed order, before the drawn ones.
[[nodiscard]] const std::vector<BoardInput>& StressOrder();

// Case `index` of the whole order: StressOrder's, then drawn by `seed` past its end, the same
// for the same seed on every machine.
[[nodiscard]] BoardInput StressCase(std::size_t index, std::uint64_t seed);

struct StressFinding {
  bool found = false;
  std::size_t index = 0;  // of the failing case, or how many were tried
  BoardInput input;
  CaseResult result;
  std::string output;  // what the program wrote on that case
};

// The first case in the order on which `program` gets another verdict than AC, trying cases on
// `jobs` threads until one fails, `seconds` pass, or a stop signal comes; exact: every case
// before the one found was tried and accepted. `progress` is told the cases tried now and then.
[[nodiscard]] StressFinding StressSearch(const JudgedProgram& program, const RunLimits& limits,
                                         unsigned jobs, double seconds, std::uint64_t seed,
                                         const std::function<void(std::size_t)>& progress = {});

}  // namespace quembly
