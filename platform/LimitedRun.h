// One program run as a judge runs a team's: its input as a file, in a folder of its own, under
// a limit of CPU time, wall-clock time, memory and output, in a process group of its own that is
// ended whole when the run ends. It is no sandbox: a program may still touch the machine.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quembly {

struct RunLimits {
  double cpuSeconds = 1.0;   // of the program itself: past it, a time-out
  double wallSeconds = 3.0;  // from its start: past it, the group is killed and a time-out
  std::size_t memoryBytes = std::size_t{256} << 20;  // its peak resident memory
  std::size_t outputBytes = std::size_t{64} << 20;   // of standard output: past it, killed
};

// What became of a run.
struct RunOutcome {
  bool started = false;  // false: the program could not be started (then `error` says why)
  int exitCode = 0;      // its exit status when it exited
  int signal = 0;        // the signal that ended it, 0 when it exited
  double cpuSeconds = 0;
  double wallSeconds = 0;
  // Its peak resident memory as the kernel counts it, which for a program spawned from this
  // process is never below this process's own peak (a few megabytes for quembly-gen).
  std::size_t peakBytes = 0;
  bool wallExceeded = false;    // killed at the wall-clock limit
  bool outputExceeded = false;  // killed for writing more than the output limit
  bool stopped = false;         // killed because `stop` said so
  std::string output;           // its standard output, at most the limit
  std::string errorHead;        // the first bytes of its standard error
  std::string error;            // why it could not be started
};

// Runs `argv` (argv[0] a path, or a name looked up on PATH) in `folder`, standard input a file of
// the bytes `input` (a file in memory, which it may seek in as in any file), standard error kept
// in part; waits until it ends or a limit or `stop` ends it,
// then kills whatever is left of its process group and waits for each of its processes to end
// (this process takes the orphans it leaves, as their reaper). Memory past the limit is measured,
// not prevented, but the address space is capped at a few times the limit.
[[nodiscard]] RunOutcome RunLimited(const std::vector<std::string>& argv, const std::string& folder,
                                    std::string_view input, const RunLimits& limits,
                                    const std::function<bool()>& stop = {});

// The name of a signal as a judge says it: "SIGSEGV", or "signal 77" for one with no name.
[[nodiscard]] std::string SignalName(int signal);

}  // namespace quembly
