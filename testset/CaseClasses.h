// The classes of a case, in the generator's own terms, for choosing test sets: its plan and how
// its limit finishes the board, its residues modulo 6, and the corners of the ranges it stands
// on. Shared by quembly-gen's --suggest and --coverage and the window's test set.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "partition/BoardClass.h"
#include "run/BoardInput.h"

namespace quembly {

// A plan and a limit as one class: "5x9 corner exchanged, merge step".
[[nodiscard]] std::string PlanClassName(const BoardClass& found);
// The same as a short name for file names, as BAPCtools names its cases: "5x9-exchanged-merge".
[[nodiscard]] std::string ClassSlug(const BoardClass& found);
// The class of a board's residues modulo 6: "n mod 6 = 5, m mod 6 = 3".
[[nodiscard]] std::string ResidueClassName(int nModSix, int mModSix);

// The classes of one case: its plan and limit first, its residues where n is 4 or more on a
// board laid in full ("n mod 6 = 5, m mod 6 = 3"), and the corners of the ranges it stands on
// ("n 2", "m 100", "100 by 100", "k 2147483647"). Leaves PieceGrid as it was.
[[nodiscard]] std::vector<std::string> ClassesOf(const BoardInput& input);

// Every class in the order --coverage lists them: of the classes of a plan and a limit those in
// `planClassesMet` (a board can meet only some), then every pair of residues and every corner.
[[nodiscard]] std::vector<std::string> AllClassNames(const std::set<std::string>& planClassesMet);

}  // namespace quembly
