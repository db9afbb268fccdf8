#include <csignal>
#include <iostream>

#include "batch/StopSignals.h"
#include "cli/QuemblyGen.h"

int main(int argc, char** argv) {
  // A file past the size limit (ulimit -f) fails with EFBIG and is reported as any file error,
  // where the signal would end the program in silence.
  std::signal(SIGXFSZ, SIG_IGN);
  quembly::CatchStopSignals();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quembly::QuemblyGenMain(args, std::cin, std::cout, std::cerr);
  quembly::EndIfStopRequested();
  return status;
}
