// The benchmarks' summary: every measured figure beside its floor, measured in the same run,
// with the ratio and, where there is one, the target it must meet.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace quembly::bench {

// One row of the summary: a measured benchmark and the floor benchmarks whose times add up to
// its floor.
struct FloorRow {
  std::string measured;
  std::vector<std::string> floors;
  double maxRatio = 0;    // 0: no target on the ratio
  double maxSeconds = 0;  // 0: no target on the time
};

// Prints Google Benchmark's usual lines and remembers each benchmark's time per iteration.
class FloorReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the summary; returns false when a target is missed.
  bool PrintSummary(const std::vector<FloorRow>& rows) const;

 private:
  std::map<std::string, double> seconds_;  // by benchmark name, the median where repeated
};

}  // namespace quembly::bench
