#include <iostream>

#include "batch/StopSignals.h"
#include "cli/QuemblyGen.h"

int main(int argc, char** argv) {
  quembly::CatchStopSignals();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quembly::QuemblyGenMain(args, std::cin, std::cout, std::cerr);
  quembly::EndIfStopRequested();
  return status;
}
