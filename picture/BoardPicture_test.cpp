#include "picture/BoardPicture.h"

#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "picture/PictureExport.h"
#include "picture/PlainPicture.h"
#include "testing/BoardText.h"

namespace quembly {
namespace {

// The board of the sample 2 3 5000: its two pieces meet along a zigzag, so without an outline
// its picture is that one line, and the board's own sides are not drawn.
TEST(BoardPictureTest, AnOutlineDrawsTheBoardsFourSidesAndLeavesTheBrushWhite) {
  const PieceBoard board = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  for (const bool outline : {false, true}) {
    SCOPED_TRACE(outline ? "outlined" : "plain");
    Bitmap drawing;
    std::vector<PieceLabel> labels;
    DrawBoardPicture(board, 3, 2, 31, 21, {false, false, outline}, drawing, labels);
    ASSERT_EQ(drawing.Width(), 31);  // cells of 10 pixels: 3 * 10 + 1 by 2 * 10 + 1
    ASSERT_EQ(drawing.Height(), 21);
    const Color side = outline ? kBlack : kWhite;
    for (const auto& [x, y] :
         {std::pair{5, 0}, std::pair{25, 20}, std::pair{0, 15}, std::pair{30, 5}})
      EXPECT_EQ(drawing.Pixel(x, y), side) << x << ", " << y;
    EXPECT_EQ(drawing.Pixel(5, 5), kWhite);    // inside piece 1
    EXPECT_EQ(drawing.Pixel(10, 15), kBlack);  // the line between the pieces
    EXPECT_EQ(drawing.BrushColor(), kWhite);
  }
}

// The picture made a row at a time from the board is the whole drawing's, row for row, and so
// are its PNG, byte for byte, and its rectangles: boards with empty cells and with lines
// everywhere, cells of one pixel and more, each mark.
TEST(BoardPictureTest, TheRowsMadeFromTheBoardAreTheWholeDrawingsAndSoAreItsPngAndRectangles) {
  const struct {
    std::int32_t n, m, k;
    int width, height;
  } boards[] = {
      {2, 3, 5000, 31, 21},     // cells of 10
      {7, 9, 16, 833, 409},     // the window's first area
      {9, 5, 11, 5, 9},         // cells of 1
      {100, 100, 3, 300, 300},  // mostly empty cells
      {100, 100, 5000, 700, 1000},
      {3, 4, 5, 4, 3},  // cells of 1, with the area's width exactly used
  };
  for (const auto& board : boards) {
    BuildPartition(board.m, board.n, board.k);
    for (const PictureOptions options :
         {PictureOptions{false, false, false}, PictureOptions{false, true, false},
          PictureOptions{false, false, true}, PictureOptions{false, true, true}}) {
      SCOPED_TRACE(std::to_string(board.n) + " " + std::to_string(board.m) + " " +
                   std::to_string(board.k) + (options.colours ? " colours" : "") +
                   (options.outline ? " outline" : ""));
      Bitmap drawing;
      std::vector<PieceLabel> labels;
      DrawBoardPicture(PieceGrid, board.m, board.n, board.width, board.height, options, drawing,
                       labels);
      BoardPictureRows rows(PieceGrid, board.m, board.n, board.width, board.height, options);
      ASSERT_EQ(rows.Width(), drawing.Width());
      ASSERT_EQ(rows.Height(), drawing.Height());
      for (int y = 0; y < rows.Height(); ++y) {
        const Color* row = rows.Row(y);
        ASSERT_TRUE(std::equal(row, row + rows.Width(), drawing.Row(y))) << "row " << y;
      }
      const std::optional<std::string> png =
          BoardPngByRows(PieceGrid, board.m, board.n, board.width, board.height, options);
      ASSERT_TRUE(png);
      EXPECT_EQ(*png, EncodePicture(drawing, labels, PictureFormat::Png).bytes);

      // The vector pictures' rectangles, gathered from the board a band at a time, are those of
      // the whole drawing, and those of its rows handed over one by one.
      const std::optional<ShapeList> shapes =
          BoardShapes(PieceGrid, board.m, board.n, board.width, board.height, options);
      ASSERT_TRUE(shapes);
      const ShapeList drawn = BitmapShapes(drawing);
      EXPECT_EQ(shapes->width, drawn.width);
      EXPECT_EQ(shapes->height, drawn.height);
      RectGatherer oneByOne(drawing.Width());
      for (int y = 0; y < drawing.Height(); ++y)
        oneByOne.AddRows(drawing.Row(y), 1);
      const std::vector<ColourRect> rowByRow = oneByOne.Take();
      ASSERT_EQ(shapes->rects.size(), drawn.rects.size());
      ASSERT_EQ(rowByRow.size(), drawn.rects.size());
      for (std::size_t i = 0; i < drawn.rects.size(); ++i) {
        for (const ColourRect& r : {shapes->rects[i], rowByRow[i]}) {
          const ColourRect& d = drawn.rects[i];
          ASSERT_TRUE(r.left == d.left && r.top == d.top && r.width == d.width &&
                      r.height == d.height && r.colour == d.colour)
              << "rectangle " << i;
        }
      }
    }
  }
}

// A picture too small for a cell of one pixel is left to the whole drawing.
TEST(BoardPictureTest, NoRowsWhereACellWouldBeSmallerThanAPixel) {
  BuildPartition(100, 100, 5000);
  const BoardPictureRows rows(PieceGrid, 100, 100, 99, 500, {});
  EXPECT_EQ(rows.Width(), 0);
  EXPECT_FALSE(BoardPngByRows(PieceGrid, 100, 100, 99, 500, {}));
  EXPECT_FALSE(BoardShapes(PieceGrid, 100, 100, 99, 500, {}));
}

}  // namespace
}  // namespace quembly
