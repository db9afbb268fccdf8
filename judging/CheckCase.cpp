#include "judging/CheckCase.h"

#include <sstream>

#include "judge/AnswerCheck.h"
#include "partition/BuildPartition.h"

namespace quembly {

std::int32_t PiecesPossible(const BoardInput& input) {
  return LargestPiece(BuiltBoard(input.m, input.n, input.k), input.m, input.n);
}

std::string CheckOutput(const BoardInput& input, const std::string& output) {
  return CheckAnswer(input.n, input.m, PiecesPossible(input), output);
}

std::string CheckVerdict(const BoardInput& input, const std::string& output) {
  const std::string why = CheckOutput(input, output);
  if (!why.empty()) return "wrong answer: " + why;
  const std::int32_t pieces = PiecesPossible(input);
  return "accepted: " + std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces");
}

CheckedBoard BoardOfOutput(const BoardInput& input, const std::string& output) {
  CheckedBoard checked;
  std::istringstream numbers(output);
  PieceBoard board;
  for (std::int32_t row = 1; row <= input.n; ++row) {
    for (std::int32_t column = 1; column <= input.m; ++column) {
      std::string token;
      if (!(numbers >> token) || token.find_first_not_of("0123456789") != std::string::npos ||
          token.size() > 9) {
        return checked;  // no board of piece numbers that a picture can show
      }
      board.at(column, row) = std::stoi(token);
    }
  }
  std::string more;
  if (numbers >> more) return checked;
  checked.board = board;
  for (const auto& [row, column] : FaultCells(input.n, input.m, PiecesPossible(input), output))
    checked.marked.push_back({column, row});
  return checked;
}

}  // namespace quembly
