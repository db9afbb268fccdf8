#include "cli/StopSignals.h"

#include <csignal>

namespace quembly {
namespace {

// What a signal handler may touch: two flags, set and read whole.
volatile std::sig_atomic_t writing = 0;
volatile std::sig_atomic_t pending = 0;

// Ends the program by `signal` itself, so that its parent sees the usual status.
void DieBy(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnStop(int signal) {
  if (writing != 0) {
    pending = signal;
  } else {
    DieBy(signal);
  }
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // a step of a case is never cut short by the signal
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

CaseInProgress::CaseInProgress() {
  writing = 1;
}

CaseInProgress::~CaseInProgress() {
  writing = 0;
  if (pending != 0) DieBy(pending);
}

}  // namespace quembly
