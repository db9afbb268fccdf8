/*
 * Checks resizing, lines and fills on small bitmaps by comparing the whole picture as text: # is
 * black, . white, and / parts the rows. Lines are black whatever the brush, while fills and pixels
 * gained by resizing take the brush, so a brush unlike the kept pixels shows which are new.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include "testing/Pixels.h"

namespace quembly {
namespace {

// The width alone adds no pixels while the height is 0; SetHeight then fills them all with the
// initial white brush.
Bitmap WhiteBitmap(int width, int height) {
  Bitmap b;
  b.SetWidth(width);
  b.SetHeight(height);
  return b;
}

TEST(BitmapTest, ResizingKeepsSharedPixelsAndGivesNewOnesTheBrush) {
  Bitmap b = WhiteBitmap(3, 2);
  EXPECT_EQ(PixelRows(b), ".../...");
  b.MoveTo(0, 0);
  b.LineTo(3, 0);
  b.SetBrushColor(kBlack);
  b.SetWidth(4);
  EXPECT_EQ(PixelRows(b), "####/...#");
  b.SetBrushColor(kWhite);
  b.SetHeight(3);
  EXPECT_EQ(PixelRows(b), "####/...#/....");
  b.SetWidth(2);
  b.SetHeight(1);
  EXPECT_EQ(PixelRows(b), "##");
}

TEST(BitmapTest, SetSizeIsSetWidthThenSetHeightInOneStep) {
  const struct {
    int width, height;
  } kSizes[] = {{5, 4}, {2, 1}, {6, 2}, {3, 7}, {0, 3}, {4, 4}, {4, 0}};
  for (const auto& from : kSizes) {
    for (const auto& to : kSizes) {
      SCOPED_TRACE(testing::Message()
                   << from.width << "x" << from.height << " to " << to.width << "x" << to.height);
      Bitmap stepwise = WhiteBitmap(from.width, from.height);
      // A black cross in row 1 and column 1 on white makes a shifted row or column show; the black
      // brush, set before the copy, marks new pixels alike in both bitmaps.
      stepwise.MoveTo(0, 1);
      stepwise.LineTo(from.width, 1);
      stepwise.MoveTo(1, 0);
      stepwise.LineTo(1, from.height);
      stepwise.SetBrushColor(kBlack);
      Bitmap once = stepwise;
      stepwise.SetWidth(to.width);
      stepwise.SetHeight(to.height);
      once.SetSize(to.width, to.height);
      EXPECT_EQ(PixelRows(once), PixelRows(stepwise));
    }
  }
}

TEST(BitmapTest, SameSizeChangesNothingAndZeroEmpties) {
  Bitmap b = WhiteBitmap(2, 2);
  b.SetBrushColor(kBlack);
  b.SetWidth(2);
  b.SetHeight(2);
  EXPECT_EQ(PixelRows(b), "../..");

  b.SetWidth(0);
  EXPECT_EQ(b.Width(), 0);
  b.SetBrushColor(kWhite);
  b.SetWidth(2);  // the height is still 2, but nothing of the old pixels is left
  EXPECT_EQ(PixelRows(b), "../..");

  b.SetHeight(-5);
  EXPECT_EQ(b.Height(), 0);
  EXPECT_EQ(PixelRows(b), "");
}

TEST(BitmapTest, LineCoversItsFirstPointAndLeavesOutItsLast) {
  Bitmap b = WhiteBitmap(5, 4);
  b.MoveTo(1, 0);
  b.LineTo(4, 0);  // right
  b.LineTo(4, 3);  // then down, starting on the point the first line left out
  // Going left from 3 to 0 covers x = 3, 2 and 1, so the last row is .###. and x = 0 stays white.
  b.MoveTo(3, 3);
  b.LineTo(0, 3);  // left
  b.MoveTo(0, 2);
  b.LineTo(0, 2);  // a line to its own start draws nothing
  EXPECT_EQ(PixelRows(b), ".####/....#/....#/.###.");
}

TEST(BitmapTest, LinesAndFillsStopAtTheEdges) {
  Bitmap b = WhiteBitmap(3, 3);
  b.MoveTo(-2, 1);
  b.LineTo(7, 1);
  b.SetBrushColor(kBlack);
  // Clipped to x = 2, y = 0, a single pixel.
  b.FillRect(2, -4, 9, 1);
  b.FillRect(0, 2, 2, 3);
  b.FillRect(1, 1, 1, 9);  // empty: right equals left
  EXPECT_EQ(PixelRows(b), "..#/###/##.");
}

}  // namespace
}  // namespace quembly
