/*
 * Judges an output by the piece count of a board built anew for the same case, with no stored
 * answer. CheckOutput gives the reason alone; BoardOfOutput also keeps what a picture needs.
 */
#include "judging/CheckCase.h"

#include "judge/AnswerCheck.h"
#include "partition/BuildPartition.h"

namespace quembly {

std::int32_t PiecesPossible(const BoardInput& input) {
  // The width m goes first here, but CheckAnswer, ReadBoard and FaultCells take the height n
  // first.
  return LargestPiece(BuiltBoard(input.m, input.n, input.k), input.m, input.n);
}

std::string CheckOutput(const BoardInput& input, const std::string& output) {
  return CheckAnswer(input.n, input.m, PiecesPossible(input), output);
}

CheckedBoard BoardOfOutput(const BoardInput& input, const std::string& output) {
  CheckedBoard checked;
  checked.pieces = PiecesPossible(input);
  checked.why = CheckAnswer(input.n, input.m, checked.pieces, output);
  std::vector<std::int32_t> cells;
  // The reason and the count are already set, so VerdictText still works without a board.
  if (!ReadBoard(input.n, input.m, output, cells)) return checked;  // no board a picture shows
  PieceBoard board;
  for (std::int32_t row = 1; row <= input.n; ++row) {
    // Cells lie row by row from 0: with m = 3, row 2, column 1 is cells[3].
    for (std::int32_t column = 1; column <= input.m; ++column)
      board.at(column, row) = cells[static_cast<std::size_t>((row - 1) * input.m + column - 1)];
  }
  checked.board = board;
  // Faults come row first; BoardCell takes the column first.
  for (const auto& [row, column] : FaultCells(input.n, input.m, checked.pieces, output))
    checked.marked.push_back({column, row});
  return checked;
}

std::string VerdictText(const CheckedBoard& checked) {
  if (!checked.why.empty()) return "wrong answer: " + checked.why;
  return "accepted: " + std::to_string(checked.pieces) +
         (checked.pieces == 1 ? " piece" : " pieces");
}

std::string CheckVerdict(const BoardInput& input, const std::string& output) {
  return VerdictText(BoardOfOutput(input, output));
}

}  // namespace quembly
