#include "batch/StopSignals.h"

#include <atomic>
#include <csignal>

namespace quembly {
namespace {

// What a signal handler may touch: a lock-free count of the cases in progress, and the signal
// waiting, both atomic.
std::atomic<int> writing{0};
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Ends the program by `signal` itself, so that its parent sees the usual status.
void DieBy(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The signal is noted before the count is read, and the last case's end lowers the count before
// it reads the note: whichever comes second sees the other, so no signal is lost between them.
void OnStop(int signal) {
  pending.store(signal);
  if (writing.load() == 0) DieBy(signal);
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
  if (writing.fetch_sub(1) == 1 && pending.load() != 0) DieBy(pending.load());
}

int CasesInProgress() {
  return writing.load();
}

bool StopRequested() {
  return pending.load() != 0;
}

void EndIfStopRequested() {
  if (const int signal = pending.load(); signal != 0) DieBy(signal);
}

}  // namespace quembly
