#include "judging/CheckCase.h"

#include "judge/AnswerCheck.h"
#include "partition/BuildPartition.h"

namespace quembly {

std::int32_t PiecesPossible(const BoardInput& input) {
  return LargestPiece(BuiltBoard(input.m, input.n, input.k), input.m, input.n);
}

std::string CheckOutput(const BoardInput& input, const std::string& output) {
  return CheckAnswer(input.n, input.m, PiecesPossible(input), output);
}

}  // namespace quembly
