/*
 * Runs whole regenerations from typed texts in a scratch folder and checks the count, the painted
 * size, the shared board and the bytes of the files. The fixture's paint step reads the board and
 * the answer file while it runs, which is how the order of the steps is proved.
 */
#include "run/Regenerate.h"

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "partition/PieceGrid.h"
#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

class RegenerateTest : public testing::Test {
 protected:
  // Runs with a paint step that records what it was asked to paint and what it saw then.
  std::optional<std::int32_t> Run(const char* n, const char* m, const char* k,
                                  FileSystem& fs = RealFileSystem()) {
    return Regenerate(
        ReadBoardInput(n, m, k),
        [this](const PieceBoard& board, std::int32_t columns, std::int32_t rows) {
          // Columns come first here although Run takes n first: n "2" and m "3" are recorded as
          // "3x2".
          painted = std::to_string(columns) + "x" + std::to_string(rows);
          answerWhenPainted = ReadFile(dir / "qb.out");
          cornerWhenPainted = board.at(columns, rows);
        },
        CasePathsIn(dir.Path()), fs);
  }

  ScratchDir dir;
  std::string painted;
  std::string answerWhenPainted;
  // A cell without a piece holds 0, so -1 can only mean that the paint step never ran.
  int cornerWhenPainted = -1;
};

TEST_F(RegenerateTest, DefaultsBuildPaintWriteAndCount) {
  EXPECT_EQ(Run("2", "3", "5000"), 2);
  EXPECT_EQ(painted, "3x2");
  EXPECT_EQ(cornerWhenPainted, 2);            // the board was built before painting
  EXPECT_EQ(answerWhenPainted, "<missing>");  // and painted before the files were written
  EXPECT_EQ(ReadFile(dir / "qb.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 3\r\n5000\r\n");
}

TEST_F(RegenerateTest, RefusedTextsChangeNothing) {
  ASSERT_TRUE(Run("4", "7", "5000"));
  const PieceBoard before = PieceGrid;
  for (auto [n, m] : {std::pair{"", "3"}, {"4", "1"}, {"3", "2"}, {"1", "3"}, {"4", "7 "}}) {
    // A refused run never calls the paint step, so an earlier run's text would otherwise remain.
    painted.clear();
    EXPECT_EQ(Run(n, m, "5000"), std::nullopt);
    EXPECT_EQ(painted, "");
  }
  EXPECT_EQ(std::memcmp(&before, &PieceGrid, sizeof before), 0);
  EXPECT_EQ(ReadFile(dir / "qb.in"), "4 7\r\n5000\r\n");
}

TEST_F(RegenerateTest, TypingTenOneKeyAtATime) {
  EXPECT_EQ(Run("2", "1", "5000"), std::nullopt);
  EXPECT_EQ(Run("2", "10", "5000"), 6);
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 10\r\n5000\r\n");
}

// A leading $ marks hexadecimal: $64 is 100 columns and $10 a limit of 16, which the count
// reaches. The lowest 32-bit limit places no piece and leaves each cell 0.
TEST_F(RegenerateTest, LimitIsWrittenInPlainDecimal) {
  EXPECT_EQ(Run("2", "$64", "$10"), 16);
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 100\r\n16\r\n");
  EXPECT_EQ(Run("2", "3", "-2147483648"), 0);
  EXPECT_EQ(ReadFile(dir / "qb.out"), "0 0 0\r\n0 0 0\r\n");
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 3\r\n-2147483648\r\n");
}

TEST_F(RegenerateTest, WriteFailureComesAfterBuildingAndPainting) {
  FaultyFileSystem full(FileStep::Write, ENOSPC);
  EXPECT_THROW((void)Run("4", "4", "5000", full), EInOutError);
  EXPECT_TRUE(full.Fired());
  EXPECT_EQ(painted, "4x4");
  EXPECT_EQ(PieceGrid.at(4, 4), 4);
  // Neither a test file nor a temporary remains after the failed write.
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace quembly
