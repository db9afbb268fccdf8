// The task's reference solution: one case read in the format of qb.in, answered in the format
// of qb.out. quembly-gen --solve and the one-file solution of --emit-solution are both made of
// it, so it keeps to C++17 and the standard library.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

#include "run/BoardInput.h"
#include "run/Refusal.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {

// The most bytes of input that a case is read from; a longer input is refused.
inline constexpr std::size_t kMaxCaseInput = std::size_t{1} << 20;

// Reads at most `limit` bytes of `in` into `text`; false when there was more, or on a read error
// (then `in` is bad).
[[nodiscard]] bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text);

// The case that `text` gives: three numbers n, m and k, each read as the boxes read them, with
// blanks, tabs and line ends (LF or CR LF) between and around them, and nothing else. Otherwise
// why not, with no place, such as field "M" and "2 is out of range (3 to 100)".
[[nodiscard]] std::variant<BoardInput, Refusal> ReadCaseText(std::string_view text);

// The answer to the case, with `eol` line ends: the bytes quembly-gen writes to the answer file.
[[nodiscard]] std::string SolveCase(const BoardInput& input, LineEnd eol);

}  // namespace quembly
