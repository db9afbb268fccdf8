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
  }
}

bool FloorReporter::PrintSummary(const std::vector<FloorRow>& rows) const {
  bool met = true;
  std::printf("\n%-50s %11s %11s %7s  %s\n", "measured", "time", "floor", "ratio", "target");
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
    if (row.maxSeconds > 0) {
      const bool ok = measured->second < row.maxSeconds;
      met = met && ok;
      target += std::string(target.empty() ? "" : ", ") + "time <" + Duration(row.maxSeconds) +
                (ok ? " met" : " MISSED");
    }
    const std::string& label = row.label.empty() ? row.measured : row.label;
    std::printf("%-50s %s %s %7.2f  %s\n", label.c_str(), Duration(measured->second).c_str(),
                Duration(floor).c_str(), ratio, target.c_str());
  }
  return met;
}

}  // namespace quembly::bench
