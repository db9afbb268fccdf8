// The task's reference solution: one case read in the format of qb.in, answered in the format
// of qb.out. quembly-gen --solve and the one-file solution of --emit-solution are both made of
// it, so it keeps to C++14 and the standard library.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "run/BoardInput.h"
#include "run/Refusal.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// The most bytes of input that --validate reads: more is no valid input.
constexpr std::size_t kMaxCaseInput = std::size_t{1} << 20;

// Reads at most `limit` bytes of `in` into `text`; false when there was more, or on a read error
// (then `in` is bad).
[[nodiscard]] bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text);

// The longest number a case is read with; only leading zeros could make a longer one a number.
constexpr std::size_t kLongestNumber = 4096;

// Reads one case, fed in pieces of any size as it is read: three numbers n, m and k, each read
// as the boxes read them, with blanks, tabs and line ends (LF or CR LF) of any length between
// and around them, and nothing else. A refusal has no place, such as field "M" and "2 is out of
// range (3 to 100)", and names the first thing wrong: a word that is no number, then a fourth
// word, then a missing number, then a number out of range.
class CaseTextReader {
 public:
  // Takes the next piece, `size` bytes at `piece`: a refusal as soon as something is wrong (then
  // feed no more), else an empty one.
  [[nodiscard]] Refusal Feed(const char* piece, std::size_t size);
  // The case, once the input has ended, or why not.
  [[nodiscard]] BoardReading Finish();

 private:
  Refusal EndWord();

  std::vector<std::string> numbers_;
  std::string word_;
  bool afterCarriageReturn_ = false;
};

// The case that the whole of `text` gives, as CaseTextReader reads it.
[[nodiscard]] BoardReading ReadCaseText(const std::string& text);

// The case on `in`, read to its end as CaseTextReader reads it; false in `readable` when `in`
// failed (then `in` is bad, and errno may tell why).
[[nodiscard]] BoardReading ReadCaseStream(std::istream& in, bool& readable);

// The answer to the case, with `eol` line ends: the bytes quembly-gen writes to the answer file.
[[nodiscard]] std::string SolveCase(const BoardInput& input, LineEnd eol);

}  // namespace quembly
