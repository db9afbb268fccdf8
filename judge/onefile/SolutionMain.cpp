// The one-file reference solution's start: one case on standard input in the format of qb.in,
// its answer on standard output in the format of qb.out with LF line ends; a refused input is
// one line on standard error and exit status 2, with nothing on standard output.
#include <iostream>
#include <string>

#include "judge/Solve.h"

int main() {
  std::ios::sync_with_stdio(false);
  bool readable = true;
  const auto read = quembly::ReadCaseStream(std::cin, readable);
  if (!readable) {
    std::cerr << "quembly-solution: standard input: cannot be read\n";
    return 1;
  }
  if (read.refusal) {
    std::cerr << "quembly-solution: standard input: " << quembly::RefusalText(read.refusal) << '\n';
    return 2;
  }
  std::cout << quembly::SolveCase(read.input, quembly::LineEnd::Lf);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
