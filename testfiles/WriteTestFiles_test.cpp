/*
 * Checks the exact bytes and the errors of writing a test case. The fixture tests fill the shared
 * PieceGrid, hand the result of BuiltBoard to WriteTestFiles with real paths in a scratch folder,
 * and read the folder back. The plain tests touch no file: they call FormatAnswer, FormatInput and
 * LargestPiece directly.
 */
#include "testfiles/WriteTestFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/InOutError.h"
#include "testfiles/TestFileFormat.h"
#include "testing/BoardText.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// The smallest board: first row 1 1 2, second row 1 2 2.
void PutSmallestBoard() {
  // Assigns the whole grid, with 0 in every cell not given, so numbers from an earlier test cannot
  // remain.
  PieceGrid = BoardOfRows({{1, 1, 2}, {1, 2, 2}});
}

// GoogleTest makes a new fixture object for each test, so every test starts in its own empty
// folder. Out() and In() give "<missing>" for a file that is absent or is a directory.
class WriteTestFilesTest : public testing::Test {
 protected:
  CasePaths Paths() const { return CasePathsIn(dir.Path()); }
  std::string Out() const { return ReadFile(dir / "qb.out"); }
  std::string In() const { return ReadFile(dir / "qb.in"); }

  ScratchDir dir;
};

TEST_F(WriteTestFilesTest, SmallestBoardByteForByte) {
  PutSmallestBoard();
  EXPECT_EQ(WriteTestFiles(BuiltBoard(3, 2, 5000), 3, 2, 5000, Paths()), 2);
  // No LineEnd is passed, so CrLf applies; EndRow puts the CR over the blank after a row's last
  // number.
  EXPECT_EQ(Out(), "\x31\x20\x31\x20\x32\x0D\x0A\x31\x20\x32\x20\x32\x0D\x0A");
  EXPECT_EQ(In(), "\x32\x20\x33\x0D\x0A\x35\x30\x30\x30\x0D\x0A");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out"}));
}

TEST(TestFileFormatTest, InputFileGivesRowsFirstAndKInPlainDecimal) {
  const struct {
    int m, n, k;
    const char* bytes;
  } cases[] = {
      {3, 2, 5000, "2 3\r\n5000\r\n"},
      {100, 7, 16, "7 100\r\n16\r\n"},
      {3, 2, 0, "2 3\r\n0\r\n"},
      {3, 2, -1, "2 3\r\n-1\r\n"},
      {3, 2, INT_MIN, "2 3\r\n-2147483648\r\n"},
  };
  // FormatInput takes m before n but writes n first: {100, 7, 16} begins "7 100". For INT_MIN,
  // WriteNumber negates in unsigned arithmetic, where 2147483648 fits.
  for (const auto& c : cases)
    EXPECT_EQ(FormatInput(c.m, c.n, c.k), c.bytes);
}

TEST(TestFileFormatTest, AnswerAndCountLookOnlyAtTheBoard) {
  // 99 stands outside a 3-column, 2-row board, once beside it and once below it.
  const PieceBoard board = BoardOfRows({{-5, 0, 0, 99}, {0, 7, 0}, {99}});
  // As unsigned, -5 becomes 4294967291, beyond the number table, so FormatAnswer starts again
  // digit by digit.
  EXPECT_EQ(FormatAnswer(board, 3, 2), "-5 0 0\r\n0 7 0\r\n");
  EXPECT_EQ(LargestPiece(board, 3, 2), 7);

  const PieceBoard negative = BoardOfRows({{-5}});
  EXPECT_EQ(FormatAnswer(negative, 3, 2), "-5 0 0\r\n0 0 0\r\n");
  EXPECT_EQ(LargestPiece(negative, 3, 2), 0);
}

TEST(TestFileFormatTest, AnswerWritesEveryNumberInPlainDecimal) {
  // Around each change in the number of digits, and numbers beyond the piece numbers of any
  // board, which are written just as exactly.
  const struct {
    PieceBoard board;
    LineEnd eol;
    const char* bytes;
  } cases[] = {
      {BoardOfRows({{0, 9, 10}, {99, 100, 999}}), LineEnd::CrLf, "0 9 10\r\n99 100 999\r\n"},
      {BoardOfRows({{1000, 9999, 1}, {1, 2, 3}}), LineEnd::Lf, "1000 9999 1\n1 2 3\n"},
      {BoardOfRows({{10000, 5, 99999}, {1, 0, 1}}), LineEnd::CrLf, "10000 5 99999\r\n1 0 1\r\n"},
      {BoardOfRows({{INT_MAX, INT_MIN, -1}, {0, 0, 0}}), LineEnd::Lf,
       "2147483647 -2147483648 -1\n0 0 0\n"},
  };
  // 9999 is the last number in the table. A single 10000 sends its whole board through
  // FormatAnyNumbers, small numbers included, and both paths must agree on blanks and line ends.
  for (const auto& c : cases)
    EXPECT_EQ(FormatAnswer(c.board, 3, 2, c.eol), c.bytes);
}

TEST_F(WriteTestFilesTest, LongerOldFileIsReplacedByExactlyTheNewBytes) {
  // The new answer has 14 bytes, so any old byte left behind it would show up in Out().
  WriteFile(dir / "qb.out", std::string(50000, '9'));
  WriteFile(dir / "qb.in", "100 100\r\n5000\r\n");
  PutSmallestBoard();
  WriteTestFiles(BuiltBoard(3, 2, 7), 3, 2, 7, Paths());
  EXPECT_EQ(Out(), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(In(), "2 3\r\n7\r\n");
}

TEST_F(WriteTestFilesTest, ExistingFilesKeepTheirPermissionBits) {
  WriteFile(dir / "qb.out", "old");
  // 0640 differs from the 0644 that a new file gets under the common umask 022.
  chmod((dir / "qb.out").c_str(), 0640);
  PutSmallestBoard();
  WriteTestFiles(BuiltBoard(3, 2, 5000), 3, 2, 5000, Paths());
  EXPECT_EQ(std::filesystem::status(dir / "qb.out").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
}

TEST_F(WriteTestFilesTest, DirectoryNamedLikeTheAnswerIsRefusedAndInputStaysUntouched) {
  std::filesystem::create_directory(dir / "qb.out");
  WriteFile(dir / "qb.in", "old input");
  PutSmallestBoard();
  try {
    WriteTestFiles(BuiltBoard(3, 2, 5000), 3, 2, 5000, Paths());
    // FAIL returns from the test, so the checks below the handler run only after the expected
    // error.
    FAIL() << "wrote over a directory";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File access denied");
    // Several error codes share this message, so the path shows which file was refused.
    EXPECT_EQ(error.File(), dir / "qb.out");
  }
  EXPECT_EQ(In(), "old input");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out"}));
}

// Both files are written beside their places before either is put in place, so an input file
// that cannot be written leaves the old answer too.
TEST_F(WriteTestFilesTest, InputFileThatCannotBeWrittenLeavesTheOldAnswer) {
  WriteFile(dir / "qb.out", "old answer");
  std::filesystem::create_directory(dir / "qb.in");
  PutSmallestBoard();
  EXPECT_THROW(WriteTestFiles(BuiltBoard(3, 2, 5000), 3, 2, 5000, Paths()), EInOutError);
  EXPECT_EQ(Out(), "old answer");
  // Here qb.in is still the directory; a leftover temporary file would add a third name.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out"}));
}

TEST_F(WriteTestFilesTest, MissingFolderIsFileNotFound) {
  PutSmallestBoard();
  try {
    WriteTestFiles(BuiltBoard(3, 2, 5000), 3, 2, 5000, CasePathsIn(dir / "no"));
    FAIL();
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File not found");
    // ENOTDIR has the same message, so the code is checked as well.
    EXPECT_EQ(error.Code(), ENOENT);
  }
}

}  // namespace
}  // namespace quembly
