// The one-file input validator's start for TPS and others that run `validator < INPUT`: exit
// status 0 when the input is valid, 1 with the place and the reason on standard error when not.
#include <iostream>
#include <iterator>
#include <string>

#include "judge/ValidateInput.h"

int main() {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
  if (const quembly::Refusal mistake = quembly::ValidateInput(text)) {
    std::cerr << "quembly-validator: " << quembly::RefusalText(mistake) << '\n';
    return 1;
  }
  return 0;
}
