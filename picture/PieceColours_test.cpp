/*
 * Checks the colouring on built partitions and the painting on a small board written out by hand.
 * The partition tests have BuildPartition fill the shared PieceGrid, colour it, and search it for
 * two touching pieces of one colour. The drawing test keeps a copy of the bare lines and compares
 * every coloured pixel with them and with the cell it lies in.
 */
#include "picture/PieceColours.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "picture/BoardCell.h"
#include "picture/PartitionDrawing.h"
#include "testing/BoardText.h"

namespace quembly {
namespace {

// The first pair of pieces that share an edge and a colour, or "".
std::string SameColourSideBySide(const PieceBoard& grid, std::int32_t m, std::int32_t n,
                                 const std::vector<Color>& colours) {
  // at() throws if a piece number lies beyond the colour list, where [] would read past its end.
  const auto colourOf = [&](std::int32_t piece) {
    return colours.at(static_cast<std::size_t>(piece));
  };
  for (std::int32_t j = 1; j <= n; ++j) {
    for (std::int32_t i = 1; i <= m; ++i) {
      const std::int32_t cell = grid.at(i, j);
      // Looking only right and down meets each shared edge once. Past the last column or row the
      // neighbour counts as 0, which the test below skips like an empty cell.
      for (const auto& [other, where] : {std::pair{i < m ? grid.at(i + 1, j) : 0, "right"},
                                         std::pair{j < n ? grid.at(i, j + 1) : 0, "below"}}) {
        if (cell > 0 && other > 0 && cell != other && colourOf(cell) == colourOf(other)) {
          return "pieces " + std::to_string(cell) + " and " + std::to_string(other) + " (" + where +
                 " of column " + std::to_string(i) + ", row " + std::to_string(j) + ")";
        }
      }
    }
  }
  return "";
}

bool InPalette(Color colour) {
  // False for the greys used past the palette's end: index 9 gives 200, or 0xFFC8C8C8, which is
  // not in it. So the test using this also fails if a board needs a tenth colour.
  return std::find(kPiecePalette.begin(), kPiecePalette.end(), colour) != kPiecePalette.end();
}

TEST(PieceColoursTest, NoTwoPiecesSideBySideShareAColourOnAnyBoard) {
  for (std::int32_t n = MinRows; n <= GridSize; ++n) {
    for (std::int32_t m = MinColumns; m <= GridSize; ++m) {
      // Must come before PieceColours, which reads the grid this call fills.
      BuildPartition(m, n, 5000);
      const std::vector<Color> colours = PieceColours(PieceGrid, m, n);
      ASSERT_EQ(SameColourSideBySide(PieceGrid, m, n, colours), "") << n << " by " << m;
      for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= m; ++i) {
          const std::int32_t piece = PieceGrid.at(i, j);
          // Empty cells are let through first, because entry 0 of the colours stays black, which
          // is no palette colour.
          ASSERT_TRUE(piece == 0 || InPalette(colours[piece])) << "piece " << piece;
        }
      }
    }
  }
}

TEST(PieceColoursTest, MergedPiecesUnderASmallLimitToo) {
  // The pairs give rows first, while BuildPartition and PieceColours take columns first.
  for (const auto& [n, m] : {std::pair{7, 9}, {100, 100}, {2, 100}, {37, 53}}) {
    for (const std::int32_t k : {1, 2, 3, 16, 100}) {
      BuildPartition(m, n, k);
      ASSERT_EQ(SameColourSideBySide(PieceGrid, m, n, PieceColours(PieceGrid, m, n)), "")
          << n << " by " << m << ", k " << k;
    }
  }
}

// Coloured, every pixel is black where the drawing is, and elsewhere the colour of the piece of
// the cell it belongs to; the empty cells stay as they were.
TEST(DrawColoursTest, EveryPixelTakesItsCellsColourAndTheLinesStay) {
  // The two empty cells touch the right and the bottom edge, and piece 4 fills the corner, so the
  // picture's last pixel column and row are tried with and without a colour.
  const PieceBoard board = BoardOfRows({{1, 1, 2, 0}, {3, 1, 2, 2}, {3, 3, 0, 4}});
  for (const auto& [width, height] : {std::pair{81, 61}, {17, 13}, {4, 3}}) {
    Bitmap lines;
    DrawBoard(board, 4, 3, width, height, lines);
    const std::int32_t a = CellSize(4, 3, width, height);
    // DrawColours changes only white pixels, so it needs the lines drawn already; `lines` itself
    // stays untouched for the comparison.
    Bitmap coloured = lines;
    const std::vector<Color> colours = PieceColours(board, 4, 3);
    DrawColours(board, {4, 3, a}, colours, coloured);
    for (int y = 0; y < coloured.Height(); ++y) {
      for (int x = 0; x < coloured.Width(); ++x) {
        const std::optional<BoardCell> cell = CellAt({4, 3, a}, x, y);
        ASSERT_TRUE(cell);
        // The drawing leaves an empty cell's right and bottom edge white, at the picture's edge.
        const std::int32_t piece = board.at(cell->column, cell->row);
        Color expected = piece == 0 ? kWhite : colours[piece];
        // Comes last because a line wins over whatever colour its cell has.
        if (lines.Pixel(x, y) == kBlack) expected = kBlack;
        ASSERT_EQ(coloured.Pixel(x, y), expected) << "pixel " << x << ", " << y;
      }
    }
  }
}

}  // namespace
}  // namespace quembly
