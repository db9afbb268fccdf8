#include "judging/LocalJudge.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "batch/CaseNames.h"
#include "batch/StopSignals.h"
#include "judging/CheckCase.h"
#include "platform/InOutError.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;

constexpr int kVerdicts = static_cast<int>(std::size(kVerdictNames));

// The first line of a program's standard error, at most a short line of it.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  if (line.size() > 100) line = line.substr(0, 100) + "...";
  return line;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f s", seconds);
  return text;
}

std::string Megabytes(std::size_t bytes) {
  return std::to_string((bytes + (std::size_t{1} << 20) - 1) >> 20) + " MB";
}

// The verdict of a run that ended, in the judges' order: the time first, then the output and
// the memory, then how it ended, and only then what it wrote.
CaseResult VerdictOf(const RunOutcome& run, const BoardInput& input, const RunLimits& limits) {
  CaseResult result;
  result.seconds = run.cpuSeconds;
  result.peakBytes = run.peakBytes;
  const std::string said = FirstLine(run.errorHead);
  const auto withWords = [&](std::string why) { return said.empty() ? why : why + ": " + said; };
  if (!run.started) {
    result.verdict = Verdict::RTE;
    result.why = run.error;
  } else if (run.wallExceeded || run.signal == SIGXCPU || run.cpuSeconds > limits.cpuSeconds) {
    result.verdict = Verdict::TLE;
    result.why = run.wallExceeded ? "killed at the wall-clock limit" : "";
  } else if (run.outputExceeded) {
    result.verdict = Verdict::OLE;
    result.why = "more than " + Megabytes(limits.outputBytes) + " of output";
  } else if (run.peakBytes > limits.memoryBytes) {
    result.verdict = Verdict::MLE;
  } else if (run.signal != 0) {
    result.verdict = Verdict::RTE;
    result.why = withWords(SignalName(run.signal));
  } else if (run.exitCode != 0) {
    result.verdict = Verdict::RTE;
    result.why = withWords("exit " + std::to_string(run.exitCode));
  } else if (std::string why = CheckOutput(input, run.output); !why.empty()) {
    result.verdict = Verdict::WA;
    result.why = std::move(why);
  }
  return result;
}

// One program's verdicts over the cases, for its summary.
struct Tally {
  int count[kVerdicts] = {};
  std::size_t slowest = 0, largest = 0;  // the cases
  double slowestSeconds = -1;
  std::size_t largestBytes = 0;

  void Add(std::size_t c, const CaseResult& result) {
    ++count[static_cast<int>(result.verdict)];
    if (result.seconds > slowestSeconds) {
      slowestSeconds = result.seconds;
      slowest = c;
    }
    if (result.peakBytes > largestBytes) {
      largestBytes = result.peakBytes;
      largest = c;
    }
  }
};

bool GotExpected(const JudgedProgram& program, const Tally& tally) {
  const auto expected = static_cast<int>(program.expected);
  if (program.expected == Verdict::AC) {
    int total = 0;
    for (int v = 0; v < kVerdicts; ++v)
      total += tally.count[v];
    return tally.count[expected] == total;
  }
  return tally.count[expected] > 0;
}

std::string Counts(const Tally& tally) {
  std::string text;
  for (int v = 0; v < kVerdicts; ++v) {
    if (tally.count[v] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::string(kVerdictNames[v].name) + " " + std::to_string(tally.count[v]);
  }
  return text;
}

// Case `c`'s line: "NN  n m k  VERDICT  0.004 s  3 MB  why".
void PrintCase(std::ostream& out, std::size_t width, std::size_t c, const BoardInput& input,
               const CaseResult& result) {
  std::string number = std::to_string(c + 1);
  number.insert(0, width > number.size() ? width - number.size() : 0, '0');
  out << number << "  " << input.n << ' ' << input.m << ' ' << input.k << "  "
      << VerdictName(result.verdict) << "  " << Seconds(result.seconds) << "  "
      << Megabytes(result.peakBytes);
  if (!result.why.empty()) out << "  " << result.why;
  out << '\n' << std::flush;
}

// A program's counts, its slowest case and its largest memory.
void PrintSummary(std::ostream& out, const JudgedProgram& program, const Tally& tally) {
  out << program.path << ": " << Counts(tally) << "; slowest case " << tally.slowest + 1 << " ("
      << Seconds(tally.slowestSeconds) << "), largest memory case " << tally.largest + 1 << " ("
      << Megabytes(tally.largestBytes) << ")\n";
}

// With several programs a table of them by verdict; with one, what it missed. True when every
// program got what its folder expects.
bool PrintExpectations(std::ostream& out, const std::vector<JudgedProgram>& programs,
                       const std::vector<Tally>& tallies) {
  const bool table = programs.size() > 1;
  if (table) {
    out << "program";
    for (int v = 0; v < kVerdicts; ++v)
      out << '\t' << kVerdictNames[v].name;
    out << "\texpected\n";
  }
  bool allExpected = true;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const bool expected = GotExpected(programs[p], tallies[p]);
    allExpected = allExpected && expected;
    if (table) {
      out << programs[p].path;
      for (int v = 0; v < kVerdicts; ++v)
        out << '\t' << tallies[p].count[v];
      out << '\t' << VerdictName(programs[p].expected) << (expected ? "" : " (not got)") << '\n';
    } else if (!expected) {
      out << programs[p].path << ": expected " << VerdictName(programs[p].expected)
          << (programs[p].expected == Verdict::AC ? " on every case" : " on some case")
          << ", not got\n";
    }
  }
  return allExpected;
}

// The results as they are made, taken in order by the thread that prints them.
class Results {
 public:
  explicit Results(std::size_t count) : results_(count) {}

  void Put(std::size_t index, CaseResult result) {
    {
      const std::lock_guard lock(mutex_);
      results_[index] = std::move(result);
    }
    ready_.notify_all();
  }

  // Result `index` once it is made; none when the run stopped before it.
  std::optional<CaseResult> Take(std::size_t index) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return results_[index].has_value() || finished_; });
    return results_[index];
  }

  // No more results come: the workers have ended.
  void Finish() {
    {
      const std::lock_guard lock(mutex_);
      finished_ = true;
    }
    ready_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::optional<CaseResult>> results_;
  bool finished_ = false;
};

}  // namespace

RunLimits JudgeLimits(double seconds, std::size_t memoryMb) {
  RunLimits limits;
  limits.cpuSeconds = seconds;
  limits.wallSeconds = 2 * seconds + 1;
  limits.memoryBytes = memoryMb << 20;
  limits.outputBytes = kMaxOutputBytes;
  return limits;
}

ScratchFolder::ScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quembly-judge-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw EInOutError(pattern, errno);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

CaseResult JudgeCase(const JudgedProgram& program, const BoardInput& input,
                     const std::string& scratch, std::size_t id, const RunLimits& limits,
                     std::string* output) {
  const fs::path folder = fs::path(scratch) / std::to_string(id);
  if (mkdir(folder.c_str(), 0700) != 0) throw EInOutError(folder.string(), errno);
  const RunOutcome run =
      RunLimited(program.argv, folder.string(), FormatInput(input.m, input.n, input.k, LineEnd::Lf),
                 limits, [] { return StopRequested(); });
  // An empty folder, as most programs leave it, goes in one step; anything left in it with it.
  std::error_code ignored;
  if (rmdir(folder.c_str()) != 0) fs::remove_all(folder, ignored);
  if (output != nullptr) *output = run.output;
  return VerdictOf(run, input, limits);
}

bool JudgePrograms(const std::vector<JudgedProgram>& programs, const std::vector<BoardInput>& cases,
                   const RunLimits& limits, unsigned jobs, std::ostream& out,
                   const std::function<void(std::size_t)>& progress) {
  // A stop signal waits until every run is killed and the scratch folder is gone.
  const CaseInProgress judging;
  const ScratchFolder scratch;
  const std::size_t total = programs.size() * cases.size();
  Results results(total);
  std::vector<Tally> tallies(programs.size());
  bool stopped = false;
  {
    // The workers end before the scratch folder; the lines are printed in order meanwhile.
    std::atomic<std::size_t> next{0};
    std::vector<std::jthread> workers;
    const auto threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), total));
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&] {
        for (std::size_t index = next++; index < total && !StopRequested(); index = next++) {
          const JudgedProgram& program = programs[index / cases.size()];
          results.Put(index, JudgeCase(program, cases[index % cases.size()], scratch.Path(), index,
                                       limits));
        }
      });
    }
    const std::size_t width = CaseNumberWidth(cases.size());
    for (std::size_t index = 0; index < total && !stopped; ++index) {
      const std::size_t p = index / cases.size(), c = index % cases.size();
      if (c == 0 && programs.size() > 1) out << "== " << programs[p].path << '\n';
      const std::optional<CaseResult> result = results.Take(index);
      stopped = !result || StopRequested();
      if (stopped) break;
      PrintCase(out, width, c, cases[c], *result);
      tallies[p].Add(c, *result);
      if (c + 1 == cases.size()) PrintSummary(out, programs[p], tallies[p]);
      if (progress) progress(index + 1);
    }
    results.Finish();
  }
  return !stopped && PrintExpectations(out, programs, tallies);
}

}  // namespace quembly
