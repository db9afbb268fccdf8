/*
 * Collects the time of each repetition in seconds under its benchmark's name, then compares
 * medians of measured work and floors. ReportRuns fills `seconds_` during the runs, and Unsettled
 * and PrintSummary read it, so they are of use only after a run. Unsettled names the benchmarks
 * still too noisy, ExactlyThese turns those names into the filter of the next run, and the new
 * times join the old ones.
 */
#include "bench/FloorReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace quembly::bench {
namespace {

// Each form is 11 characters wide for times that fit, matching the summary's heading: 0.0125 gives
// "  12.500 ms", and the seconds carry a trailing space for this.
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

// Sorts its own copy, so the caller's order stays. It needs at least one value; {4, 1, 3, 2} gives
// (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values)
    sum += value;
  return sum / static_cast<double>(values.size());
}

// The standard deviation of the repetitions over their mean; 0 for one.
double Spread(const std::vector<double>& values) {
  if (values.size() < 2) return 0;
  const double mean = Mean(values);
  double squares = 0;
  for (const double value : values)
    squares += (value - mean) * (value - mean);
  // Dividing by one less than the count needs two values: {9, 10, 11} gives sqrt(2 / 2) / 10 =
  // 0.1.
  return std::sqrt(squares / static_cast<double>(values.size() - 1)) / mean;
}

}  // namespace

bool FloorReporter::ReportContext(const Context& context) {
  // The exchange yields the old flag: false on the first call, which goes on to the base class,
  // and true later, which skips it and lets the run proceed.
  return std::exchange(described_, true) || ConsoleReporter::ReportContext(context);
}

void FloorReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    if (run.run_type == Run::RT_Iteration) {
      // The function name lacks suffixes such as "/repeats:5", so it equals the names in the rows.
      // The time comes in the run's own unit: 2500 us / 1e6 is stored as 0.0025.
      seconds_[run.run_name.function_name].push_back(
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    // Each repetition of a repeated benchmark is left out: its aggregates say enough.
    if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
  }
  if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::vector<std::string> FloorReporter::Unsettled(const std::vector<FloorRow>& rows, double error,
                                                  std::size_t most) const {
  std::vector<std::string> names;
  for (const FloorRow& row : rows) {
    std::vector<std::string> all = row.floors;
    all.push_back(row.measured);
    for (const std::string& name : all) {
      const auto found = seconds_.find(name);
      if (found == seconds_.end() || found->second.size() >= most) continue;
      // Shrinks as repetitions are added: a spread of 0.1 gives about 0.045 after 5 and 0.02 after
      // 25.
      const double standardError =
          Spread(found->second) / std::sqrt(static_cast<double>(found->second.size()));
      if (standardError > error && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
      }
    }
  }
  return names;
}

bool FloorReporter::PrintSummary(const std::vector<FloorRow>& rows) const {
  bool met = true;
  std::printf("\n%-50s %11s %7s %4s %11s %7s  %s\n", "measured", "time", "spread", "reps", "floor",
              "ratio", "target");
  for (const FloorRow& row : rows) {
    const auto measured = seconds_.find(row.measured);
    if (measured == seconds_.end()) continue;  // filtered out of this run
    const double time = Median(measured->second);
    double floor = 0;
    for (const std::string& name : row.floors) {
      const auto found = seconds_.find(name);
      if (found == seconds_.end()) continue;
      const double floorTime = Median(found->second);
      // With floors of 2 and 3 ms, a measured 6 ms has ratio 6 / 5 = 1.20, or 6 / 2 = 3.00 under
      // `leastFloor`, where 0 means that no floor is taken yet.
      if (!row.leastFloor) {
        floor += floorTime;
      } else if (floor == 0 || floorTime < floor) {
        floor = floorTime;
      }
    }
    const double ratio = floor > 0 ? time / floor : 0;
    std::string target;
    if (row.maxRatio > 0) {
      const bool ok = ratio <= row.maxRatio;
      met = met && ok;
      char bound[16];
      std::snprintf(bound, sizeof bound, "%.2f", row.maxRatio);
      target += std::string("ratio <= ") + bound + (ok ? " met" : " MISSED");
    }
    const std::string& label = row.label.empty() ? row.measured : row.label;
    std::printf("%-50s %s %6.1f%% %4zu %s %7.2f  %s\n", label.c_str(), Duration(time).c_str(),
                100 * Spread(measured->second), measured->second.size(), Duration(floor).c_str(),
                ratio, target.c_str());
  }
  return met;
}

// Escapes the regex characters in names, so that a dot matches only a dot: {"a.b", "c"} gives
// ^(a\.b|c)(/|$). The anchors keep a name from matching inside a longer one.
std::string ExactlyThese(const std::vector<std::string>& names) {
  std::string filter = "^(";
  for (const std::string& name : names) {
    if (filter.size() > 2) filter += '|';
    for (const char c : name) {
      if (std::string_view(".[]{}()*+?^$|\\").find(c) != std::string_view::npos) filter += '\\';
      filter += c;
    }
  }
  // A repeated benchmark's full name goes on after its own, as in "name/repeats:5".
  return filter + ")(/|$)";
}

}  // namespace quembly::bench
