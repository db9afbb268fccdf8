// The one-file reference solution's start: one case on standard input in the format of qb.in,
// its answer on standard output in the format of qb.out with LF line ends; a refused input is
// one line on standard error and exit status 2, with nothing on standard output.
#include <iostream>
#include <string>
#include <variant>

#include "cli/Solve.h"

int main() {
  std::ios::sync_with_stdio(false);
  std::string text;
  if (!quembly::ReadAtMost(std::cin, quembly::kMaxCaseInput, text)) {
    const bool unreadable = std::cin.bad();
    std::cerr << "quembly-solution: standard input: "
              << (unreadable ? "cannot be read" : "longer than any case") << '\n';
    return unreadable ? 1 : 2;
  }
  const auto read = quembly::ReadCaseText(text);
  if (const auto* refusal = std::get_if<quembly::Refusal>(&read)) {
    std::cerr << "quembly-solution: standard input: " << quembly::RefusalText(*refusal) << '\n';
    return 2;
  }
  std::cout << quembly::SolveCase(std::get<quembly::BoardInput>(read), quembly::LineEnd::Lf);
  std::cout.flush();
  return std::cout ? 0 : 1;
}
