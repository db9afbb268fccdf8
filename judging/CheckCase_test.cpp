#include "judging/CheckCase.h"

#include <QImage>
#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "picture/MarkedPicture.h"
#include "picture/PartitionDrawing.h"
#include "picture/PlainPicture.h"
#include "testfiles/TestFileFormat.h"

namespace quembly {
namespace {

// A right board is read as it is and draws as Quembly draws that board, to the byte; a board that
// is no n by m piece numbers is none to draw.
TEST(CheckCaseTest, ARightBoardDrawsAsQuemblysOwn) {
  const BoardInput input{7, 4, 5000};
  const PieceBoard ours = BuiltBoard(input.m, input.n, input.k);
  const std::string answer = FormatAnswer(ours, input.m, input.n, LineEnd::CrLf);
  const CheckedBoard checked = BoardOfOutput(input, answer);
  ASSERT_TRUE(checked.board);
  EXPECT_TRUE(checked.marked.empty());
  for (const PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
    EXPECT_EQ(MarkedPicture(*checked.board, 7, 4, 300, 200, {}, checked.marked, format),
              PlainPicture(ours, 7, 4, 300, 200, {}, format));
  }
  EXPECT_FALSE(BoardOfOutput(input, "1 2 3").board);
  EXPECT_FALSE(BoardOfOutput(input, answer + " 1").board);
  EXPECT_FALSE(BoardOfOutput(input, "x" + answer).board);
}

// A wrong board's fault is marked in its cells and nowhere else.
TEST(CheckCaseTest, AWrongBoardIsMarkedInTheCellsOfItsFault) {
  const BoardInput input{3, 2, 5000};
  const CheckedBoard checked = BoardOfOutput(input, "1 1 3\n1 3 3\n");  // piece 3 of 2
  ASSERT_TRUE(checked.board);
  ASSERT_EQ(checked.marked.size(), 3u);
  const std::optional<std::string> png =
      MarkedPicture(*checked.board, 3, 2, 300, 200, {}, checked.marked, PictureFormat::Png);
  ASSERT_TRUE(png);
  const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png->data()),
                                        static_cast<int>(png->size()), "PNG");
  ASSERT_FALSE(image.isNull());
  const BoardGeometry board{3, 2, CellSize(3, 2, 300, 200)};
  for (std::int32_t row = 1; row <= 2; ++row) {
    for (std::int32_t column = 1; column <= 3; ++column) {
      const CellBox box = CellPixels(board, {column, row});
      const QRgb middle = image.pixel(box.x + box.width / 2, box.y + box.height / 2);
      const bool marked = (row == 1 && column == 3) || (row == 2 && column >= 2);
      EXPECT_EQ(middle == kMarkColour, marked) << row << ", " << column;
    }
  }
}

}  // namespace
}  // namespace quembly
