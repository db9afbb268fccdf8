// SIGTERM and SIGINT end quembly-gen at once, as they end any program, except while the files of
// a case are being put in place: that case is finished first, so a stopped batch leaves only
// whole cases and no temporary file.
#pragma once

namespace quembly {

// Installs the handlers; quembly-gen's main calls it once.
void CatchStopSignals();

// While one exists, in any thread, a stop signal waits; when the last one ends, a signal that
// came meanwhile ends the program as it would have (status 128 + the signal).
class CaseInProgress {
 public:
  CaseInProgress();
  ~CaseInProgress();
  CaseInProgress(const CaseInProgress&) = delete;
  CaseInProgress& operator=(const CaseInProgress&) = delete;
};

// How many CaseInProgress exist now, in every thread.
[[nodiscard]] int CasesInProgress();

// True once a stop signal is waiting: whoever holds a CaseInProgress then starts no new case.
[[nodiscard]] bool StopRequested();

// Ends the program by the stop signal that came, if one did; main calls it last.
void EndIfStopRequested();

}  // namespace quembly
