// A team's output checked against a case: the count of pieces Quembly's own board makes, and the
// task's rules that the package checkers are made of (judge/AnswerCheck).
#pragma once

#include <cstddef>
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

// The most bytes of a program's output that a check reads, and that --judge takes from a run.
inline constexpr std::size_t kMaxOutputBytes = std::size_t{64} << 20;

// A program's output checked once for every use: why it is wrong ("" when right), the pieces
// possible, its numbers as a board to draw when it is n by m piece numbers, and the cells that
// its fault is about (none for a right one).
struct CheckedBoard {
  std::string why;
  std::int32_t pieces = 0;
  std::optional<PieceBoard> board;
  std::vector<BoardCell> marked;
};
[[nodiscard]] CheckedBoard BoardOfOutput(const BoardInput& input, const std::string& output);

// What a check says: "accepted: 9 pieces", or "wrong answer: " and why.
[[nodiscard]] std::string VerdictText(const CheckedBoard& checked);
[[nodiscard]] std::string CheckVerdict(const BoardInput& input, const std::string& output);

}  // namespace quembly
