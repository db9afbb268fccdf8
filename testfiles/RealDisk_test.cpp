// The safe replacement against the real file system's refusals: permissions, a full disk and a
// file-size limit. Permission tests need an ordinary user (CTest runs them once more as one when
// the suite runs as root); the full disk needs root to mount a tiny tmpfs.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/InOutError.h"
#include "testfiles/WriteTestFiles.h"
#include "testing/FaultyFileSystem.h"
#include "testing/MountNamespace.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// A 100 by 100 board whose answer file is some 50 KB.
void PutLargeBoard() {
  for (int c = 1; c <= GridSize; ++c) {
    for (int r = 1; r <= GridSize; ++r)
      PieceGrid.at(c, r) = 1000 + c;
  }
}

class RealDiskTest : public testing::Test {
 protected:
  // Writes the large board into `folder`; returns the error code, 0 when it worked.
  static int WriteInto(const std::string& folder) {
    PutLargeBoard();
    try {
      WriteTestFiles(BuiltBoard(100, 100, 5000), 100, 100, 5000, CasePathsIn(folder));
      return 0;
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), InOutMessage(error.Code()));
      return error.Code();
    }
  }
  void PutOldFiles(const std::string& folder) {
    WriteFile(folder + "/qb.out", "old answer");
    WriteFile(folder + "/qb.in", "old input");
  }
  void ExpectOldFilesOnly(const std::string& folder) {
    EXPECT_EQ(ReadFile(folder + "/qb.out"), "old answer");
    EXPECT_EQ(ReadFile(folder + "/qb.in"), "old input");
    EXPECT_EQ(FolderNames(folder), (std::set<std::string>{"qb.in", "qb.out"}));
  }

  // A 12 KB tmpfs (three pages: room for the two old files and a little more, not for a 50 KB
  // answer) in this test's own mount namespace, as `disk`; left empty, with the test skipped,
  // where that cannot be had.
  void MountSmallDisk(std::string& disk) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const std::string folder = dir / "disk";
    std::filesystem::create_directory(folder);
    if (!EnterPrivateMountNamespace() ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=12k") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = disk = folder;
  }
  void TearDown() override {
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
  }

  ScratchDir dir;

 private:
  std::string mounted_;
};

TEST_F(RealDiskTest, ReadOnlyAnswerIsAccessDeniedAndNothingChanges) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  PutOldFiles(dir.Path());
  chmod((dir / "qb.out").c_str(), 0444);
  EXPECT_EQ(WriteInto(dir.Path()), EACCES);
  ExpectOldFilesOnly(dir.Path());
}

TEST_F(RealDiskTest, ReadOnlyFolderIsAccessDeniedAndNothingChanges) {
  if (geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
  // Old files that may not be written either; writable ones would be rewritten in place.
  PutOldFiles(dir.Path());
  chmod((dir / "qb.out").c_str(), 0444);
  chmod((dir / "qb.in").c_str(), 0444);
  chmod(dir.Path().c_str(), 0555);
  EXPECT_EQ(WriteInto(dir.Path()), EACCES);
  ExpectOldFilesOnly(dir.Path());

  // And with no old files, nothing at all appears.
  ScratchDir empty;
  chmod(empty.Path().c_str(), 0555);
  EXPECT_EQ(WriteInto(empty.Path()), EACCES);
  EXPECT_TRUE(empty.Names().empty());
}

TEST_F(RealDiskTest, UnreadableFolderIsRefusedForItsLockAndNothingChanges) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any folder";
  // A folder its writer may write and enter but not read: its lock cannot be taken, and two
  // writers unlocked could leave one case's answer beside another's input.
  PutOldFiles(dir.Path());
  chmod(dir.Path().c_str(), 0333);
  PutLargeBoard();
  try {
    WriteTestFiles(BuiltBoard(100, 100, 5000), 100, 100, 5000, CasePathsIn(dir.Path()));
    ADD_FAILURE() << "written unlocked";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.File(), dir.Path());
    EXPECT_EQ(error.Code(), EACCES);
    EXPECT_NE(std::string(error.what()).find("cannot be locked"), std::string::npos)
        << error.what();
  }
  chmod(dir.Path().c_str(), 0755);
  ExpectOldFilesOnly(dir.Path());
}

TEST_F(RealDiskTest, FullDiskIsIoError28AndNothingChanges) {
  std::string disk;
  MountSmallDisk(disk);
  if (disk.empty()) return;
  PutOldFiles(disk);
  const int code = WriteInto(disk);
  EXPECT_EQ(code, ENOSPC);
  EXPECT_EQ(InOutMessage(code), "I/O error 28");
  ExpectOldFilesOnly(disk);
}

TEST_F(RealDiskTest, FullDiskBesideAFolderThatTakesNoNewFileLeavesTheOldAnswerWhole) {
  std::string disk;
  MountSmallDisk(disk);
  if (disk.empty()) return;
  PutOldFiles(disk);
  // The folder refuses new files, so qb.out is rewritten in place, on a disk with no room for
  // the 50 KB answer: the space is reserved first, and the old bytes stay whole.
  FaultyFileSystem refusing(FileStep::Create, EACCES);
  PutLargeBoard();
  try {
    WriteTestFiles(BuiltBoard(100, 100, 5000), 100, 100, 5000, CasePathsIn(disk), refusing);
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Code(), ENOSPC);
  }
  ExpectOldFilesOnly(disk);
}

// A file-size limit makes the write fail part-way, for any user, root included.
TEST_F(RealDiskTest, FileSizeLimitLeavesOldBytesAndNoTemporaryFile) {
  PutOldFiles(dir.Path());
  rlimit saved;
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const int code = WriteInto(dir.Path());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(code, EFBIG);
  ExpectOldFilesOnly(dir.Path());
}

}  // namespace
}  // namespace quembly
