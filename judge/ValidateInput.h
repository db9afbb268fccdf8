// The input validator that judge systems ask for: accepts exactly the inputs of the task as
// quembly-gen writes them for judges, "n m" then "k", each line ended by LF; or, asked to, as
// the window writes them, with CR LF on both lines.
#pragma once

#include <string>

#include "run/Refusal.h"

namespace quembly {

// The line ends an input may have: LF alone, as every judge system takes them, or LF or CR LF
// (the same on both lines), as in the window's qb.in.
enum class InputLineEnds { Lf, LfOrCrLf };

// An empty refusal when `text` is a valid input: n from 2 to 100 and m from 3 to 100 in plain
// decimal with no sign or leading zero and one blank between them, k a 32-bit integer in plain
// decimal on the second line, and nothing before, between or after. Otherwise what, at the
// place "LINE:COLUMN" with both counted from 1. C++14, as the one-file validators are made of it.
[[nodiscard]] Refusal ValidateInput(const std::string& text,
                                    InputLineEnds ends = InputLineEnds::Lf);

}  // namespace quembly
