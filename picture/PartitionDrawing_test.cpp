/*
 * Checks the board drawing pixel by pixel in two ways. Small boards written out by hand are
 * compared with a formula for their black pixels; boards from BuildPartition are compared with
 * DrawByStrokes, a second drawing that shares only CellSize with the code under test.
 * BuildPartition leaves its board in the shared PieceGrid, so it must run before the two drawings
 * of a case, which then read the same cells.
 */
#include "picture/PartitionDrawing.h"

#include <functional>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "testing/BoardText.h"
#include "testing/Pixels.h"

namespace quembly {
namespace {

// Checks every pixel: black exactly where `black` says so, white everywhere else.
void ExpectPixels(const Bitmap& b, const std::function<bool(int x, int y)>& black) {
  // The expected picture takes its size from `b` itself, so this compares colours only; a test
  // that cares about the size asserts it separately.
  const PixelSource expected{b.Width(), b.Height(),
                             [&](int x, int y) { return black(x, y) ? kBlack : kWhite; }};
  EXPECT_EQ(PixelDifference(expected, PixelsOf(b)), "");
}

TEST(DrawBoardTest, SmallestBoardInTheWindowsPicture) {
  const PieceBoard board = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  Bitmap b;
  DrawBoard(board, 3, 2, 833, 409, b);
  // The smaller quotient wins: 409 / 2 = 204 against 833 / 3 = 277, which gives 3 * 204 + 1 = 613
  // pixels across.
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
  // An empty cell's square leaves out its right and bottom edges, and equal neighbours get no
  // line, so column 60 and row 40 stay white.
  ExpectPixels(b, [](int x, int y) { return x < 60 && y < 40; });
}

TEST(DrawBoardTest, EmptyCellIsABlackSquareWithLinesWhereItsNeighboursDiffer) {
  const PieceBoard board = BoardOfRows({{1, 1, 1}, {1, 0, 2}, {1, 1, 2}});
  Bitmap b;
  DrawBoard(board, 3, 3, 31, 31, b);  // a = 10
  ExpectPixels(b, [](int x, int y) {
    const bool square = x >= 10 && x < 20 && y >= 10 && y < 20;
    // The square ends at pixel 19; the black at 20 comes from the lines towards the neighbours
    // below and to the right.
    const bool aboveAndBelow = (y == 10 || y == 20) && x >= 10 && x <= 20;
    const bool leftAndRight = (x == 10 || x == 20) && y >= 10 && y <= 20;
    const bool besidePiece2 = x == 20 && y >= 10 && y <= 30;  // 1 | 2 in rows 2 and 3
    const bool abovePiece2 = y == 10 && x >= 20 && x <= 30;   // 1 over 2 in column 3
    return square || aboveAndBelow || leftAndRight || besidePiece2 || abovePiece2;
  });
}

TEST(DrawBoardTest, PictureSmallerThanTheBoardGivesOnePixel) {
  Bitmap b;
  // 2 / 3 is 0, so the width alone leaves no room for a cell; in the second drawing below it is
  // the height, 1 / 2.
  DrawBoard(BoardOfRows({{1, 1, 2}, {1, 2, 2}}), 3, 2, 2, 409, b);  // a = 0
  ASSERT_EQ(b.Width(), 1);
  ASSERT_EQ(b.Height(), 1);
  EXPECT_EQ(b.Pixel(0, 0), kBlack);

  DrawBoard(BoardOfRows({{1, 1, 1}, {1, 1, 1}}), 3, 2, 833, 1, b);
  ASSERT_EQ(b.Width(), 1);
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
}

TEST(DrawBoardTest, NothingOfTheLastDrawingRemains) {
  const PieceBoard first = BoardOfRows({{0, 0, 0}, {0, 0, 0}});
  const PieceBoard second = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  Bitmap fresh, reused;
  DrawBoard(second, 3, 2, 100, 50, fresh);
  // An all-black board of the same size goes first, so a pixel that the next drawing failed to
  // write would show.
  DrawBoard(first, 3, 2, 100, 50, reused);
  DrawBoard(second, 3, 2, 100, 50, reused);
  DrawBoard(second, 3, 2, 100, 50, reused);
  EXPECT_EQ(PixelDifference(fresh, reused), "");
}

// The picture as a list of strokes, one line or square per border and empty cell, with the
// bitmap's own line and fill rules: the drawing that the row-by-row one must match pixel for
// pixel.
void DrawByStrokes(const PieceBoard& grid, std::int32_t m, std::int32_t n, std::int32_t width,
                   std::int32_t height, Bitmap& bitmap) {
  // With a cell size of 0 the strokes shrink to the single pixel (0, 0) and the squares to
  // nothing, so this also covers the one-pixel picture.
  const std::int32_t a = CellSize(m, n, width, height);
  bitmap.SetWidth(0);
  bitmap.SetHeight(0);
  bitmap.SetWidth(a * m + 1);
  bitmap.SetHeight(a * n + 1);
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) {
      if (j < n && grid.at(i, j) != grid.at(i, j + 1)) {
        bitmap.MoveTo((i - 1) * a, j * a);
        // The end is given one past the last pixel wanted, so that the line includes the corner at
        // i * a where it meets others.
        bitmap.LineTo(i * a + 1, j * a);
      }
      if (i < m && grid.at(i, j) != grid.at(i + 1, j)) {
        bitmap.MoveTo(i * a, (j - 1) * a);
        bitmap.LineTo(i * a, j * a + 1);
      }
    }
  }
  bitmap.SetBrushColor(kBlack);
  for (std::int32_t i = 1; i <= m; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) {
      if (grid.at(i, j) == 0) bitmap.FillRect((i - 1) * a, (j - 1) * a, i * a, j * a);
    }
  }
  // The bitmap is used again for the next board, so the brush must not stay black.
  bitmap.SetBrushColor(kWhite);
}

TEST(DrawBoardTest, SamePixelsAsStrokeByStrokeOnEveryBoard) {
  // One bitmap reused throughout, as the window does, so that a pixel left over from the
  // previous board shows too.
  Bitmap drawn, expected;
  for (std::int32_t n = MinRows; n <= GridSize; ++n) {
    for (std::int32_t m = MinColumns; m <= GridSize; ++m) {
      // Cells of 1 to 4 pixels and, every few boards, no room for a cell at all.
      const std::int32_t a = 1 + (n + m) % 4;
      // A width of m - 1 makes the cell size 0. Otherwise up to two spare pixels test the rounding
      // down: n = 2, m = 4 gives a = 3, width 14 and height 8, and min(8 / 2, 14 / 4) is 3 again.
      const std::int32_t width = (n * m) % 7 == 0 ? m - 1 : a * m + (n % 3);
      // Empty cells, a cut-off partition and a full one.
      const std::int32_t k = (n * m) % 5 == 0 ? -1 : (n + m) % 3 == 0 ? n : 5000;
      BuildPartition(m, n, k);
      DrawBoard(PieceGrid, m, n, width, a * n + 2, drawn);
      DrawByStrokes(PieceGrid, m, n, width, a * n + 2, expected);
      ASSERT_EQ(PixelDifference(expected, drawn), "") << n << " by " << m << " k " << k;
    }
  }
}

TEST(DrawBoardTest, SamePixelsAsStrokeByStrokeAtWindowSizes) {
  const struct {
    std::int32_t n, m, k, width, height;
  } kCases[] = {
      {100, 100, 5000, 833, 409}, {100, 100, 5000, 3840, 2160}, {7, 9, 16, 833, 409},
      {2, 3, 5000, 833, 409},     {37, 53, 40, 1000, 1000},     {2, 100, 5000, 250, 2000},
      {100, 3, 5000, 2000, 250},  {9, 11, 0, 661, 541},         {9, 11, 5000, 1, 1},
      {100, 100, 1, 300, 300},
  };
  // The cases list rows before columns, while the calls take columns first. The 661 by 541 case
  // fits exactly: 11 * 60 + 1 by 9 * 60 + 1.
  for (const auto& c : kCases) {
    Bitmap drawn, expected;
    BuildPartition(c.m, c.n, c.k);
    DrawBoard(PieceGrid, c.m, c.n, c.width, c.height, drawn);
    DrawByStrokes(PieceGrid, c.m, c.n, c.width, c.height, expected);
    EXPECT_EQ(PixelDifference(expected, drawn), "")
        << c.n << " by " << c.m << " k " << c.k << " at " << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace quembly
