// A team's output checked against a case: the count of pieces Quembly's own board makes, and the
// task's rules that the package checkers are made of (judge/AnswerCheck).
#pragma once

#include <cstdint>
#include <string>

#include "run/BoardInput.h"

namespace quembly {

// The pieces a right answer to `input` has: as many as Quembly's board of it.
[[nodiscard]] std::int32_t PiecesPossible(const BoardInput& input);

// Empty when `output` is a right answer to `input`; else why not, in one line.
[[nodiscard]] std::string CheckOutput(const BoardInput& input, const std::string& output);

}  // namespace quembly
