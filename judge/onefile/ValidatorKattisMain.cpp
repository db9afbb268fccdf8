// The one-file input validator's start, for Kattis, DOMjudge and BAPCtools: the input on
// standard input, exit status 42 when it is valid and 43 with the reason on standard error when
// it is not; with `--constraints_file PATH`, as BAPCtools asks, the bounds of n, m and k and
// their values written there.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "judge/Constraints.h"
#include "judge/ValidateInput.h"

int main(int argc, char** argv) {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
  if (const quembly::Refusal mistake = quembly::ValidateInput(text)) {
    std::cerr << "quembly-validator: " << quembly::RefusalText(mistake) << '\n';
    return 43;
  }
  const std::string constraints = quembly::ConstraintsFileArgument(argc, argv, 1);
  if (!constraints.empty()) {
    long long n = 0, m = 0, k = 0;
    std::istringstream(text) >> n >> m >> k;
    std::ofstream(constraints) << quembly::ConstraintsText(
        {{"n", 2, 100, n, n}, {"m", 3, 100, m, m}, {"k", INT32_MIN, INT32_MAX, k, k}});
  }
  return 42;
}
