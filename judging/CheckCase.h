// A team's output checked against a case: the count of pieces Quembly's own board makes, and the
// task's rules that the package checkers are made of (judge/AnswerCheck).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceBoard.h"
#include "picture/BoardCell.h"
#include "run/BoardInput.h"

namespace quembly {

// The pieces a right answer to `input` has: as many as Quembly's board of it.
[[nodiscard]] std::int32_t PiecesPossible(const BoardInput& input);

// Empty when `output` is a right answer to `input`; else why not, in one line.
[[nodiscard]] std::string CheckOutput(const BoardInput& input, const std::string& output);

// What a check says of `output`: "accepted: 9 pieces", or "wrong answer: " and why.
[[nodiscard]] std::string CheckVerdict(const BoardInput& input, const std::string& output);

// A program's output read as a board to draw: its numbers, when it is n by m piece numbers, and
// the cells that its fault is about (none for a right one).
struct CheckedBoard {
  std::optional<PieceBoard> board;
  std::vector<BoardCell> marked;
};
[[nodiscard]] CheckedBoard BoardOfOutput(const BoardInput& input, const std::string& output);

}  // namespace quembly
