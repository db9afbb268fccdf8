// The one-file checker's start for Kattis, DOMjudge and BAPCtools (an output validator):
// `checker INPUT ANSWER FEEDBACK_DIR < OUTPUT`; exit status 42 for a right answer, 43 for a
// wrong one with the reason in FEEDBACK_DIR/judgemessage.txt. With `--constraints_file PATH`
// after them, as BAPCtools asks when it validates a judge's answer, the range of the answer's
// numbers (0 to its count of pieces) written there.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "judge/AnswerCheck.h"
#include "judge/Constraints.h"

namespace {

std::string Whole(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: checker INPUT ANSWER FEEDBACK_DIR < OUTPUT\n";
    return 1;
  }
  std::ifstream input(argv[1]), answer(argv[2], std::ios::binary);
  std::int32_t n = 0, m = 0;
  if (!(input >> n >> m) || !answer) {
    std::cerr << "checker: cannot read the input or the judge's answer\n";
    return 1;
  }
  const std::int32_t pieces = quembly::PiecesOfAnswer(Whole(answer));
  const std::string output = Whole(std::cin);
  const std::string why = quembly::CheckAnswer(n, m, pieces, output);
  const std::string constraints = quembly::ConstraintsFileArgument(argc, argv, 4);
  if (why.empty() && !constraints.empty()) {
    std::ofstream(constraints) << quembly::ConstraintsText(
        {{"piece", 0, pieces, quembly::SmallestOfAnswer(output), quembly::PiecesOfAnswer(output)}});
  }
  if (why.empty()) return 42;
  std::ofstream(std::string(argv[3]) + "/judgemessage.txt") << why << '\n';
  return 43;
}
