#include "cli/StopSignals.h"

#include <atomic>
#include <csignal>

namespace quembly {
namespace {

// What a signal handler may touch: a lock-free count of the cases in progress, and a flag set
// and read whole.
std::atomic<int> writing{0};
static_assert(std::atomic<int>::is_always_lock_free);
volatile std::sig_atomic_t pending = 0;

// Ends the program by `signal` itself, so that its parent sees the usual status.
void DieBy(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void OnStop(int signal) {
  if (writing.load() != 0) {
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
  writing.fetch_add(1);
}

CaseInProgress::~CaseInProgress() {
  if (writing.fetch_sub(1) == 1 && pending != 0) DieBy(pending);
}

bool StopRequested() {
  return pending != 0;
}

}  // namespace quembly
