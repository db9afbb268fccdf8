// The cells of the board's picture: the cell under a point, the cell cursor's moves and box, and
// what the picture says of a cell, in its tooltip and to a screen reader.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "partition/PieceBoard.h"
#include "picture/PartitionDrawing.h"

namespace quembly {

// A cell of the board, both from 1.
struct BoardCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
  friend bool operator==(const BoardCell&, const BoardCell&) = default;
};

// The cell under pixel (x, y) of the drawing of `board`, or nothing off the board.
[[nodiscard]] std::optional<BoardCell> CellAt(BoardGeometry board, std::int32_t x, std::int32_t y);

// What the picture says of a cell of the board of m columns and n rows in `grid`: "row 3,
// column 7: piece 12, 3 cells", or "row 3, column 7: empty".
[[nodiscard]] std::string CellTip(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                  BoardCell cell);

// What the picture says of the cursor's whole row: "row 2 of 4: 1 1 3 3 0", each cell's piece
// in column order, 0 for an empty one.
[[nodiscard]] std::string RowWords(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                   std::int32_t row);

// What the picture says of the piece under the cursor, its cells row by row: "piece 3, 4
// cells: row 1, columns 3 to 4; row 2, column 3; row 3, column 4", or the cell itself where it
// is empty.
[[nodiscard]] std::string PieceWords(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                     BoardCell cell);

// A move of the cell cursor, as the keyboard asks for it.
enum class CellStep {
  kLeft,
  kRight,
  kUp,
  kDown,
  kRowStart,      // Home
  kRowEnd,        // End
  kColumnTop,     // Page Up: the whole board is on show, so a page is the whole column
  kColumnBottom,  // Page Down
  kFirst,         // Ctrl+Home
  kLast,          // Ctrl+End
};

// The cell that `step` leads to from `from` on a board of m columns and n rows; a step off the
// board stays at its edge.
[[nodiscard]] BoardCell StepCell(BoardCell from, CellStep step, std::int32_t m, std::int32_t n);

// The cell of a board of m columns and n rows nearest to `cell`: where a cursor goes when the
// board shrinks under it.
[[nodiscard]] BoardCell CellOnBoard(BoardCell cell, std::int32_t m, std::int32_t n);

// The pixels of `cell` in the drawing of `board`, the lines around it included.
struct CellBox {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};
[[nodiscard]] CellBox CellPixels(BoardGeometry board, BoardCell cell);

}  // namespace quembly
