// The benchmarks' summary: every measured figure beside its floor, measured in the same run,
// with the ratio, the spread of the repetitions and, where there is one, the target it must
// meet. Every target is a ratio to a floor of the same run; none is a time from elsewhere.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace quembly::bench {

// One row of the summary: a measured benchmark and the floor benchmarks whose times add up to
// its floor (or, with `leastFloor`, the fastest of which is its floor).
struct FloorRow {
  std::string measured;
  std::vector<std::string> floors;
  double maxRatio = 0;  // 0: no target on the ratio
  bool leastFloor = false;
  std::string label = {};  // the row's name in the summary, when not the measured benchmark's
};

// Prints Google Benchmark's usual lines and remembers each benchmark's time per iteration.
class FloorReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the report is read in logs and pasted into the README.
  FloorReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the summary; returns false when a target is missed.
  bool PrintSummary(const std::vector<FloorRow>& rows) const;

 private:
  std::map<std::string, double> seconds_;  // by benchmark name, the median where repeated
  std::map<std::string, double> means_, deviations_;  // of the repetitions, by benchmark name
};

}  // namespace quembly::bench
