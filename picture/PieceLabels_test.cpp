#include "picture/PieceLabels.h"

#include <tuple>

#include <gtest/gtest.h>

#include "testing/BoardText.h"

namespace quembly {
namespace {

TEST(PieceLabelsTest, EachNumberOnceInsideItsLongestRunOrItsFirstCell) {
  // Piece 1 runs two cells in row 1 and one in row 2; piece 2 one in row 1, two in row 2.
  const PieceBoard board = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
  const std::vector<PieceLabel> labels = PieceLabels(board, {3, 2, 20});
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].number, 1);
  EXPECT_EQ(std::tuple(labels[0].left, labels[0].top, labels[0].width, labels[0].height),
            std::tuple(1, 1, 39, 19));
  EXPECT_EQ(labels[1].number, 2);
  EXPECT_EQ(std::tuple(labels[1].left, labels[1].top, labels[1].width, labels[1].height),
            std::tuple(21, 21, 39, 19));

  const std::vector<PieceLabel> single =
      PieceLabels(BoardOfRows({{5, 0, 0}, {5, 5, 0}}), {3, 2, 10});
  ASSERT_EQ(single.size(), 1u);  // the empty cells have no number
  EXPECT_EQ(std::tuple(single[0].number, single[0].left, single[0].top), std::tuple(5, 1, 11));
  EXPECT_TRUE(PieceLabels(board, {3, 2, kSmallestNumberedCell - 1}).empty());

  // Of two runs as long, the first: the top row's.
  const std::vector<PieceLabel> even = PieceLabels(BoardOfRows({{1, 1, 2}, {1, 1, 2}}), {3, 2, 20});
  ASSERT_EQ(even.size(), 2u);
  EXPECT_EQ(std::tuple(even[0].number, even[0].left, even[0].top), std::tuple(1, 1, 1));
}

}  // namespace
}  // namespace quembly
