// The local judge: programs run on every case of a list as a judge runs them, a few at once,
// each case's verdict printed in case order as soon as it is known, then a summary, and whether
// every program got the verdict its folder expects.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "judging/Programs.h"
#include "platform/LimitedRun.h"
#include "run/BoardInput.h"

namespace quembly {

// What one case gave a program.
struct CaseResult {
  Verdict verdict = Verdict::AC;
  double seconds = 0;         // its CPU time
  std::size_t peakBytes = 0;  // its peak memory
  std::string why;            // for a verdict but AC: the checker's reason, the exit, the signal
};

// The limits of a judged run for a time limit of `seconds` and `memoryMb` megabytes: the wall
// clock at twice the time and a second more, output at 64 MB.
[[nodiscard]] RunLimits JudgeLimits(double seconds, std::size_t memoryMb);

// `program` run once on `input`, in a fresh empty folder of its own under `scratch` (named by
// `id`) that is removed after it, judged under `limits`; stopped at once when a stop signal
// comes (then its verdict is not to be told). With `output`, what it wrote is kept there.
[[nodiscard]] CaseResult JudgeCase(const JudgedProgram& program, const BoardInput& input,
                                   const std::string& scratch, std::size_t id,
                                   const RunLimits& limits, std::string* output = nullptr);

// A folder of the judge's own for its runs' folders, in TMPDIR (or /tmp), removed with all that
// is in it when the value ends. Throws EInOutError where none can be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Every program on every case, on `jobs` threads at once, each case's line printed to `out` in
// order: "NN  n m k  VERDICT  0.004 s  3 MB  why"; then each program's counts, slowest case and
// largest memory, and with several programs a table of them. True when every program got what
// its folder expects: AC on every case, or its wrong verdict on at least one. `progress` is
// told the runs printed so far, of every program's, after each.
[[nodiscard]] bool JudgePrograms(const std::vector<JudgedProgram>& programs,
                                 const std::vector<BoardInput>& cases, const RunLimits& limits,
                                 unsigned jobs, std::ostream& out,
                                 const std::function<void(std::size_t)>& progress = {});

}  // namespace quembly
