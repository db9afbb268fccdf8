#include "picture/BoardPicture.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quembly
