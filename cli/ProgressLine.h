// A line of progress on standard error while a long run goes on: the cases done, how fast, and
// how long is left. It is redrawn in place a few times a second and wiped when the run ends,
// so that what follows starts on a clean line; only a person at a terminal is shown it.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace quembly {

// The words of the line: "120000 of 1000000 cases written, 41000 a second, 21 s left", or
// without a known `total` (0) "5200 cases tried, 850 a second", and with a run that gives up
// after `stopAfter` seconds (0: none) ", at most 41 s left"; the rate and the time left once
// `seconds` have passed.
[[nodiscard]] std::string ProgressText(std::size_t done, std::size_t total, double seconds,
                                       const std::string& doneWord, double stopAfter = 0);

class ProgressLine {
 public:
  // Seconds from any fixed start.
  using Clock = std::function<double()>;

  // A line on `err` about `total` cases (0 when not known), each counted as `doneWord`
  // ("written", "judged"), of a run that gives up after `stopAfter` seconds (0: none); when
  // not `shown`, nothing is ever written.
  ProgressLine(std::ostream& err, bool shown, std::size_t total, std::string doneWord,
               double stopAfter = 0, Clock clock = {});
  // Wipes the line.
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Counts `done` cases done; the line is redrawn at most every tenth of a second.
  void Update(std::size_t done);
  // Update as the runs that count their cases take it; empty when the line is not shown.
  [[nodiscard]] std::function<void(std::size_t)> Hook();

 private:
  void Wipe();

  std::ostream& err_;
  bool shown_;
  std::size_t total_;
  std::string doneWord_;
  double stopAfter_;
  Clock clock_;
  double start_ = 0;
  double drawnAt_ = -1;    // when the line was last drawn; -1: never
  std::size_t width_ = 0;  // of the line drawn
};

}  // namespace quembly
