// The classes of a case, in the generator's own terms, for choosing test sets: its plan and how
// its limit finishes the board, how the merge step chose its pieces, the steps the limit can
// skip, where the limit stops the laying, its residues modulo 6, and the corners of the ranges
// it stands on. Shared by quembly-gen's --suggest and --coverage and the window's test set.
#pragma once

#include <string>
#include <vector>

#include "partition/BoardClass.h"
#include "run/BoardInput.h"

namespace quembly {

// A plan and a limit as one class: "5x9 corner exchanged, merge step".
[[nodiscard]] std::string PlanClassName(const BoardClass& found);
// The same as a short name for file names, as BAPCtools names its cases: "5x9-exchanged-merged".
[[nodiscard]] std::string ClassSlug(const BoardClass& found);
// The class of a board's residues modulo 6: "n mod 6 = 5, m mod 6 = 3".
[[nodiscard]] std::string ResidueClassName(int nModSix, int mModSix);

// The classes of one case: its plan and limit first, then the others it meets, such as
// "merge step: into the hit's neighbour", "5x9 corner: the limit stops in the middle of region
// 1", "n mod 6 = 5, m mod 6 = 3" (a board of n 4 or more laid in full), "m 100" or
// "4x4 corner, k 2147483647". Leaves PieceGrid as it was.
[[nodiscard]] std::vector<std::string> ClassesOf(const BoardInput& input);
// The same, from the class the generator told of the case.
[[nodiscard]] std::vector<std::string> ClassesOf(const BoardInput& input, const BoardClass& found);

// Every class a case could be named by, in the order --coverage lists them: the plans and
// limits, the merge step, the steps the limit can skip, the stops, the regions laid, the 32-bit
// ends of k, the residues and the corners of the ranges. Some no board meets.
[[nodiscard]] std::vector<std::string> EveryClassName();

}  // namespace quembly
