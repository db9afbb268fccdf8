#include "platform/FileRead.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// The code of the file error that `read` throws, or 0.
template <typename Read>
int ErrorOf(const Read& read) {
  try {
    read();
  } catch (const EInOutError& error) {
    return error.Code();
  }
  return 0;
}

TEST(FileReadTest, AWholeFileAndAMissingOne) {
  ScratchDir dir;
  const std::string big(200000, 'x');  // more than one piece
  WriteFile(dir / "list.txt", big);
  EXPECT_EQ(ReadWholeFile(RealFileSystem(), dir / "list.txt"), big);
  EXPECT_EQ(ReadFileIfAny(RealFileSystem(), dir / "list.txt"), big);
  EXPECT_EQ(ReadFileIfAny(RealFileSystem(), dir / "none.txt"), std::nullopt);
  EXPECT_EQ(ErrorOf([&] { (void)ReadWholeFile(RealFileSystem(), dir / "none.txt"); }), ENOENT);
  EXPECT_EQ(ErrorOf([&] { (void)ReadFileIfAny(RealFileSystem(), dir.Path().string()); }), EISDIR);
}

// A file that exists but cannot be read is an error with its reason, never an empty text.
TEST(FileReadTest, AFailedStepIsAnErrorNamingTheFile) {
  ScratchDir dir;
  WriteFile(dir / "cases.txt", "7 9 16\n");
  for (const FileStep step : {FileStep::OpenForReading, FileStep::Read}) {
    FaultyFileSystem refusing(step, EACCES);
    EXPECT_EQ(ErrorOf([&] { (void)ReadFileIfAny(refusing, dir / "cases.txt"); }), EACCES);
    FaultyFileSystem failing(step, EIO);
    EXPECT_EQ(ErrorOf([&] { (void)ReadWholeFile(failing, dir / "cases.txt"); }), EIO);
  }
}

// A plain file of the limit's size is read whole, a byte more is refused, and a read that fails
// on the way is its error, not a shorter text.
TEST(FileReadTest, APlainFileUpToItsLimitAndNotAByteMore) {
  ScratchDir dir;
  const std::string big(200000, 'x');  // more than one piece
  WriteFile(dir / "exact.txt", big);
  WriteFile(dir / "over.txt", big + "x");
  EXPECT_EQ(ReadPlainFileIfAny(RealFileSystem(), dir / "exact.txt", big.size()), big);
  EXPECT_EQ(
      ErrorOf([&] { (void)ReadPlainFileIfAny(RealFileSystem(), dir / "over.txt", big.size()); }),
      EFBIG);
  EXPECT_EQ(ReadPlainFileIfAny(RealFileSystem(), dir / "none.txt", 10), std::nullopt);
  // A link that leads nowhere but round is an error, not a missing file.
  ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
  EXPECT_EQ(ErrorOf([&] { (void)ReadPlainFileIfAny(RealFileSystem(), dir / "loop", 10); }), ELOOP);
  FaultyFileSystem refusing(FileStep::OpenForReading, EACCES);
  EXPECT_EQ(ErrorOf([&] { (void)ReadPlainFileIfAny(refusing, dir / "exact.txt", big.size()); }),
            EACCES);
}

TEST(FileReadTest, PiecesOfAFifoAsTheyAreWrittenUntilTheReaderStops) {
  ScratchDir dir;
  const std::string fifo = dir / "list";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { WriteFile(fifo, "2 3 5000\n7 9 16\n"); });
  std::string read;
  ReadInPieces(RealFileSystem(), fifo, [&](std::string_view piece) {
    read.append(piece);
    return true;
  });
  writer.join();
  EXPECT_EQ(read, "2 3 5000\n7 9 16\n");

  WriteFile(dir / "long", std::string(300000, 'y'));
  int pieces = 0;
  ReadInPieces(RealFileSystem(), dir / "long", [&](std::string_view) { return ++pieces < 2; });
  EXPECT_EQ(pieces, 2);
}

}  // namespace
}  // namespace quembly
