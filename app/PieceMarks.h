// What the picture can show of the pieces beyond their outlines, for checking a case by eye: a
// colour for each piece that no piece beside it shares, each piece's number, and the cell under
// the pointer. Knows no toolkit; the numbers' letters are drawn by the picture's painter.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "partition/PieceGrid.h"
#include "platform/Bitmap.h"

namespace quembly {

// What the picture shows besides the drawing; all off, it is the drawing to the pixel.
struct PictureOptions {
  bool numbers = false;
  bool colours = false;
};

// Paul Tol's "light" scheme: told apart by readers with any common colour blindness, light
// enough for black lines and digits, and the same on a light or a dark desktop, since the
// picture brings its own white.
inline constexpr std::array<Color, 9> kPiecePalette = {
    0xFF77AADD, 0xFFEE8866, 0xFFEEDD88, 0xFFFFAABB, 0xFF99DDFF,
    0xFF44BB99, 0xFFBBCC33, 0xFFAAAA00, 0xFFDDDDDD,
};

// The colour of every piece number on the board of m columns and n rows, by number (0, the
// empty cells, has none): no two pieces that share an edge of a cell get the same colour.
[[nodiscard]] std::vector<Color> PieceColours(const PieceBoard& grid, std::int32_t m,
                                              std::int32_t n);

// Gives the white pixels of every cell that holds a piece its piece's colour, as drawn by
// DrawBoard with cells of `a` pixels; lines and empty cells stay black.
void DrawColours(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t a,
                 const std::vector<Color>& colours, Bitmap& bitmap);

// The smallest cell, in pixels, that holds a legible digit; below it no number is shown.
inline constexpr std::int32_t kSmallestNumberedCell = 10;

// Where a piece's number goes: the pixels inside the lines of its longest run of cells in one
// row (the first such run, top to bottom and left to right), to be centred in.
struct PieceLabel {
  std::int32_t number = 0;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// One label for every piece of the board, in the order of their runs; none when a cell of `a`
// pixels is smaller than kSmallestNumberedCell.
[[nodiscard]] std::vector<PieceLabel> PieceLabels(const PieceBoard& grid, std::int32_t m,
                                                  std::int32_t n, std::int32_t a);

// The board's picture as `options` ask: DrawBoard's drawing for a picture area of `width` by
// `height`, coloured when asked, and the labels of the numbers to write on it when asked.
void DrawBoardPicture(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                      std::int32_t height, PictureOptions options, Bitmap& drawing,
                      std::vector<PieceLabel>& labels);

// A cell of the board, both from 1.
struct BoardCell {
  std::int32_t column = 0;
  std::int32_t row = 0;
};

// The cell under pixel (x, y) of a drawing with cells of `a` pixels, or nothing off the board.
[[nodiscard]] std::optional<BoardCell> CellAt(std::int32_t m, std::int32_t n, std::int32_t a,
                                              std::int32_t x, std::int32_t y);

// What the picture's tooltip says of a cell: "row 3, column 7: piece 12", or "...: empty".
[[nodiscard]] std::string CellTip(const PieceBoard& grid, BoardCell cell);

}  // namespace quembly
