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

// Prints Google Benchmark's usual lines for each benchmark's repetitions together and keeps
// every repetition's time, over as many runs as are made.
class FloorReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the report is read in logs and pasted into the README.
  FloorReporter() : ConsoleReporter(OO_Tabular) {}
  // The machine is described once, however many runs are made.
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
  // The benchmarks of every row (measured and floors) whose median is not yet known to
  // within `error` (the standard error over the mean) and that have fewer than `most`
  // repetitions: the ones to run again.
  [[nodiscard]] std::vector<std::string> Unsettled(const std::vector<FloorRow>& rows, double error,
                                                   std::size_t most) const;
  // Prints the summary; returns false when a target is missed.
  bool PrintSummary(const std::vector<FloorRow>& rows) const;

 private:
  std::map<std::string, std::vector<double>> seconds_;  // every repetition, by benchmark name
  bool described_ = false;
};

// A benchmark filter that matches exactly the benchmarks named, whatever their runs' suffixes.
[[nodiscard]] std::string ExactlyThese(const std::vector<std::string>& names);

}  // namespace quembly::bench
