/*
 * Draws small boards with DrawBoard and compares every pixel with a predicate on x and y that
 * states the expected lines and squares directly, independently of how the drawing copies rows.
 * The boards run from an ordinary one through a single piece and empty cells to pictures too small
 * for any cell, and end with a bitmap drawn into repeatedly.
 */
#include "app/PartitionDrawing.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/BoardText.h"
#include "testing/Pixels.h"

namespace quembly {
namespace {

// Checks every pixel: black exactly where `black` says so, white everywhere else.
void ExpectPixels(const Bitmap& b, const std::function<bool(int x, int y)>& black) {
  // The expected picture takes its size from the bitmap itself, so a wrong size goes unnoticed
  // here and needs its own assertion.
  const PixelSource expected{b.Width(), b.Height(),
                             [&](int x, int y) { return black(x, y) ? kBlack : kWhite; }};
  EXPECT_EQ(PixelDifference(expected, PixelsOf(b)), "");
}

TEST(DrawBoardTest, SmallestBoardInTheWindowsPicture) {
  const PieceBoard board = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  Bitmap b;
  DrawBoard(board, 3, 2, 833, 409, b);
  // min(409 / 2, 833 / 3) = min(204, 277) = 204, so the bitmap is 3 * 204 + 1 = 613 by 2 * 204 + 1
  // = 409.
  EXPECT_EQ(CellSize(3, 2, 833, 409), 204);
  ASSERT_EQ(b.Width(), 613);
  ASSERT_EQ(b.Height(), 409);
  ExpectPixels(b, [](int x, int y) {
    return (y == 204 && x >= 204 && x <= 408) || (x == 204 && y >= 204 && y <= 408) ||
           (x == 408 && y >= 0 && y <= 204);
  });
  EXPECT_EQ(b.BrushColor(), kWhite);
}

TEST(DrawBoardTest, OnePieceIsAllWhiteAndNoPieceIsAllBlackSquares) {
  Bitmap b;
  DrawBoard(BoardOfRows({{4, 4, 4}, {4, 4, 4}}), 3, 2, 61, 41, b);  // a = 20
  ASSERT_EQ(b.Width(), 61);
  ExpectPixels(b, [](int, int) { return false; });

  DrawBoard(BoardOfRows({{0, 0, 0}, {0, 0, 0}}), 3, 2, 61, 41, b);
  // Squares leave out their right and bottom edges and equal neighbours have no line between them,
  // so column 60 and row 40 stay white.
  ExpectPixels(b, [](int x, int y) { return x < 60 && y < 40; });
}

TEST(DrawBoardTest, EmptyCellIsABlackSquareWithLinesWhereItsNeighboursDiffer) {
  const PieceBoard board = BoardOfRows({{1, 1, 1}, {1, 0, 2}, {1, 1, 2}});
  Bitmap b;
  DrawBoard(board, 3, 3, 31, 31, b);  // a = 10
  ExpectPixels(b, [](int x, int y) {
    const bool square = x >= 10 && x < 20 && y >= 10 && y < 20;
    // The square ends at pixel 19; the black at 20 comes from the lines against the neighbours.
    const bool aboveAndBelow = (y == 10 || y == 20) && x >= 10 && x <= 20;
    const bool leftAndRight = (x == 10 || x == 20) && y >= 10 && y <= 20;
    const bool besidePiece2 = x == 20 && y >= 10 && y <= 30;  // 1 | 2 in rows 2 and 3
    const bool abovePiece2 = y == 10 && x >= 20 && x <= 30;   // 1 over 2 in column 3
    return square || aboveAndBelow || leftAndRight || besidePiece2 || abovePiece2;
  });
}

TEST(DrawBoardTest, PictureSmallerThanTheBoardGivesOnePixel) {
  Bitmap b;
  DrawBoard(BoardOfRows({{1, 1, 2}, {1, 2, 2}}), 3, 2, 2, 409, b);  // a = 0
  ASSERT_EQ(b.Width(), 1);
  ASSERT_EQ(b.Height(), 1);
  EXPECT_EQ(b.Pixel(0, 0), kBlack);

  // Here the height is what fails: min(1 / 2, 833 / 3) = 0.
  DrawBoard(BoardOfRows({{1, 1, 1}, {1, 1, 1}}), 3, 2, 833, 1, b);
  ASSERT_EQ(b.Width(), 1);
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
}

TEST(DrawBoardTest, NothingOfTheLastDrawingRemains) {
  const PieceBoard first = BoardOfRows({{0, 0, 0}, {0, 0, 0}});
  const PieceBoard second = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  Bitmap fresh, reused;
  DrawBoard(second, 3, 2, 100, 50, fresh);
  // Both boards give the same bitmap size, so a pixel left unwritten by the next drawing could
  // keep this one's black.
  DrawBoard(first, 3, 2, 100, 50, reused);
  DrawBoard(second, 3, 2, 100, 50, reused);
  DrawBoard(second, 3, 2, 100, 50, reused);
  EXPECT_EQ(PixelDifference(fresh, reused), "");
}

}  // namespace
}  // namespace quembly
