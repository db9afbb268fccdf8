// Test support for boards of piece numbers: a board as the text of the worked examples, a board
// made from such rows, and the facts that every full board must show.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "partition/PieceGrid.h"

namespace quembly {

// Columns 1..m and rows 1..n of `board`, rows from top to bottom separated by " / ", e.g.
// "1 1 2 / 1 2 2".
std::string BoardText(std::int32_t m, std::int32_t n, const PieceBoard& board = PieceGrid);

// True when every cell of `board` outside columns 1..m and rows 1..n is 0.
bool OutsideIsEmpty(std::int32_t m, std::int32_t n, const PieceBoard& board = PieceGrid);

// A board given row by row, top row first; every other cell is 0.
PieceBoard BoardOfRows(std::initializer_list<std::vector<std::int32_t>> rows);

// The number of pieces of the n-row by m-column board when the limit does not interfere.
int FullPieceCount(int n, int m);

}  // namespace quembly
