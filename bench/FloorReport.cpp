#include "bench/FloorReport.h"

#include <cstdio>

namespace quembly::bench {
namespace {

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%8.3f s ", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%8.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%8.2f us", seconds * 1e6);
  }
  return text;
}

}  // namespace

void FloorReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (median || single) {
      seconds_[run.run_name.function_name] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    // The spread of the repetitions: their standard deviation over their mean.
    if (run.run_type == Run::RT_Aggregate &&
        (run.aggregate_name == "mean" || run.aggregate_name == "stddev")) {
      (run.aggregate_name == "mean" ? means_ : deviations_)[run.run_name.function_name] =
          run.GetAdjustedRealTime();
    }
  }
}

bool FloorReporter::PrintSummary(const std::vector<FloorRow>& rows) const {
  bool met = true;
  std::printf("\n%-50s %11s %7s %11s %7s  %s\n", "measured", "time", "spread", "floor", "ratio",
              "target");
  for (const FloorRow& row : rows) {
    const auto measured = seconds_.find(row.measured);
    if (measured == seconds_.end()) continue;  // filtered out of this run
    double floor = 0;
    for (const std::string& name : row.floors) {
      const auto found = seconds_.find(name);
      if (found == seconds_.end()) continue;
      if (!row.leastFloor) {
        floor += found->second;
      } else if (floor == 0 || found->second < floor) {
        floor = found->second;
      }
    }
    const double ratio = floor > 0 ? measured->second / floor : 0;
    std::string target;
    if (row.maxRatio > 0) {
      const bool ok = ratio <= row.maxRatio;
      met = met && ok;
      char bound[16];
      std::snprintf(bound, sizeof bound, "%.2f", row.maxRatio);
      target += std::string("ratio <= ") + bound + (ok ? " met" : " MISSED");
    }
    const std::string& label = row.label.empty() ? row.measured : row.label;
    const auto mean = means_.find(row.measured);
    const auto deviation = deviations_.find(row.measured);
    char spreadText[16] = "      -";
    if (mean != means_.end() && deviation != deviations_.end() && mean->second > 0) {
      std::snprintf(spreadText, sizeof spreadText, "%6.1f%%",
                    100 * deviation->second / mean->second);
    }
    std::printf("%-50s %s %s %s %7.2f  %s\n", label.c_str(), Duration(measured->second).c_str(),
                spreadText, Duration(floor).c_str(), ratio, target.c_str());
  }
  return met;
}

}  // namespace quembly::bench
