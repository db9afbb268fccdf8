// The one-file input validator's start, for Kattis, DOMjudge and BAPCtools: the input on
// standard input, exit status 42 when it is valid and 43 with the reason on standard error when
// it is not.
#include <iostream>
#include <iterator>
#include <string>

#include "judge/ValidateInput.h"

int main() {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
  if (const std::optional<quembly::Refusal> mistake = quembly::ValidateInput(text)) {
    std::cerr << "quembly-validator: " << quembly::RefusalText(*mistake) << '\n';
    return 43;
  }
  return 42;
}
