// The checker of the task's answers, which are not unique: a team's board is right when it cuts
// the same board into as many pieces as the judge's answer does, every cell numbered from 0 to
// that count, every number used, each piece one part through cell sides holding an L of three
// cells (three cells of one 2 by 2 square), and the empty cells (0) anywhere. Read as tokens
// with any white space between them, as judges read answers. C++14, since the one-file checkers
// are made of it; a task with other rules changes CheckBoard alone.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quembly {

// The number of pieces in a judge's answer: its largest number, 0 for none.
[[nodiscard]] std::int32_t PiecesOfAnswer(const std::string& answer);

// The smallest number in an answer, 0 for none (for BAPCtools' constraints: 0 where a cell is
// empty).
[[nodiscard]] std::int32_t SmallestOfAnswer(const std::string& answer);

// Empty when `team` is a right answer for the board of n rows and m columns whose judge's
// answer has `pieces` pieces; else why not, in one line such as "piece 12 is in two parts".
[[nodiscard]] std::string CheckAnswer(std::int32_t n, std::int32_t m, std::int32_t pieces,
                                      const std::string& team);

// True when `team` is n times m piece numbers, read in row order into `cells`.
[[nodiscard]] bool ReadBoard(std::int32_t n, std::int32_t m, const std::string& team,
                             std::vector<std::int32_t>& cells);

// The cells (row, column, from 1) that CheckAnswer's reason is about, for drawing it: those of a
// piece number past `pieces`, those of a split piece outside its first part, or those of a piece
// with no L; none for a right answer, for too few pieces, and where `team` is no n by m numbers.
[[nodiscard]] std::vector<std::pair<std::int32_t, std::int32_t>> FaultCells(
    std::int32_t n, std::int32_t m, std::int32_t pieces, const std::string& team);

}  // namespace quembly
