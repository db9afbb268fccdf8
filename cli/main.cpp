#include <csignal>
#include <iostream>

#include "batch/StopSignals.h"
#include "cli/QuemblyGen.h"
#include "platform/ProcessLimits.h"

int main(int argc, char** argv) {
  // A file past the size limit (ulimit -f) fails with EFBIG and is reported as any file error,
  // where the signal would end the program in silence.
  std::signal(SIGXFSZ, SIG_IGN);
  // A stack limit too small for the generator's room would end the program by SIGSEGV.
  if (const std::size_t allowed = quembly::ReserveStack(quembly::kStackNeeded); allowed != 0) {
    std::cerr << "quembly-gen: a stack of " << quembly::kStackNeeded / 1024
              << " KB is needed, and the stack limit (ulimit -s) is " << allowed / 1024 << " KB\n";
    return 1;
  }
  quembly::KeepFreedMemory();
  quembly::CatchStopSignals();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = quembly::QuemblyGenMain(args, std::cin, std::cout, std::cerr);
  quembly::EndIfStopRequested();
  return status;
}
