/*
 * Turns a count of finished cases and the elapsed seconds into one line of text, and keeps that
 * line redrawn in place on a stream. Update reads the clock, drops calls that come too soon, and
 * overwrites the old text after a carriage return. The width of the last text drawn is the shared
 * state: redrawing pads with it, and wiping blanks by it. A line that is not shown keeps width 0,
 * so its destructor writes nothing.
 */
#include "cli/ProgressLine.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace quembly {
namespace {

constexpr double kRedrawSeconds = 0.1;
// Before this, a rate would be a guess from a handful of cases.
constexpr double kFirstRateSeconds = 0.5;

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "21 s", "3 min 5 s", "2 h 7 min".
std::string Duration(double seconds) {
  // Rounded up before the unit is chosen, so 59.2 seconds gives 60 and reads "1 min 0 s".
  const auto whole = static_cast<long long>(std::ceil(seconds));
  if (whole < 60) return std::to_string(whole) + " s";
  if (whole < 3600) {
    return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
  }
  return std::to_string(whole / 3600) + " h " + std::to_string(whole % 3600 / 60) + " min";
}

// A rate of cases: whole above 10 a second, one decimal below ("3.5").
std::string Rate(double perSecond) {
  if (perSecond >= 10) return std::to_string(std::llround(perSecond));
  // Rounding to whole tenths first lets the carry reach the units: 9.96 gives 100 tenths, "10.0".
  const long long tenths = std::llround(perSecond * 10);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string ProgressText(std::size_t done, std::size_t total, double seconds,
                         const std::string& doneWord, double stopAfter) {
  std::string text = std::to_string(done);
  if (total != 0) text += " of " + std::to_string(total);
  text += (total == 1 ? " case " : " cases ") + doneWord;
  // Returning at zero cases also keeps the division by `done` below from dividing by zero.
  if (seconds < kFirstRateSeconds || done == 0) return text;
  text += ", " + Rate(static_cast<double>(done) / seconds) + " a second";
  if (total > done) {
    // Assumes the average pace so far holds: 7 of 100 in 2 seconds leaves 2 * 93 / 7 = 26.6, shown
    // as 27 s.
    text += ", " + Duration(seconds * static_cast<double>(total - done) / done) + " left";
  } else if (total == 0 && stopAfter > seconds) {
    text += ", at most " + Duration(stopAfter - seconds) + " left";
  }
  return text;
}

ProgressLine::ProgressLine(std::ostream& err, bool shown, std::size_t total, std::string doneWord,
                           double stopAfter, Clock clock)
    : err_(err),
      shown_(shown),
      total_(total),
      doneWord_(std::move(doneWord)),
      stopAfter_(stopAfter),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)) {
  if (shown_) start_ = clock_();
}

ProgressLine::~ProgressLine() {
  Wipe();
}

void ProgressLine::Update(std::size_t done) {
  if (!shown_) return;
  const double now = clock_();
  // A count that comes too soon is dropped, not kept for later, so the last one may never be
  // drawn.
  if (drawnAt_ >= 0 && now - drawnAt_ < kRedrawSeconds) return;
  drawnAt_ = now;
  const std::string text =
      "quembly-gen: " + ProgressText(done, total_, now - start_, doneWord_, stopAfter_);
  // Spaces cover what a longer line drawn before left, on any terminal, without escapes.
  const std::size_t pad = width_ > text.size() ? width_ - text.size() : 0;
  err_ << '\r' << text << std::string(pad, ' ') << std::flush;
  width_ = text.size();
}

std::function<void(std::size_t)> ProgressLine::Hook() {
  if (!shown_) return {};
  // The function holds a pointer to this object and must not be called after it is destroyed.
  return [this](std::size_t done) { Update(done); };
}

void ProgressLine::Wipe() {
  if (width_ == 0) return;
  err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace quembly
