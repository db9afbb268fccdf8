// The one-file checker's start for CMS (a comparator): `checker INPUT ANSWER OUTPUT`; the score,
// 1.0 or 0.0, on standard output and the message for the contestant on standard error.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "judge/AnswerCheck.h"

namespace {

std::string Whole(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: checker INPUT ANSWER OUTPUT\n";
    return 1;
  }
  std::ifstream input(argv[1]), answer(argv[2], std::ios::binary),
      output(argv[3], std::ios::binary);
  std::int32_t n = 0, m = 0;
  if (!(input >> n >> m) || !answer || !output) {
    std::cerr << "checker: cannot read the input, the answer or the output\n";
    return 1;
  }
  const std::optional<std::string> why =
      quembly::CheckAnswer(n, m, quembly::PiecesOfAnswer(Whole(answer)), Whole(output));
  std::cout << (why ? "0.0" : "1.0") << '\n';
  std::cerr << (why ? *why : std::string("Output is correct")) << '\n';
  return 0;
}
