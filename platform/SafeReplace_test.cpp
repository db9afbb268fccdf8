#include "platform/SafeReplace.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
#include "testing/MountNamespace.h"
#include "testing/PathFaultFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

TEST(SafeReplaceTest, EveryFailingStepLeavesTheOldFileAndNoTemporary) {
  const struct {
    FileStep step;
    int code;
    const char* message;
  } cases[] = {
      {FileStep::Create, EMFILE, "Too many open files"},
      {FileStep::SetPermissions, EPERM, "File access denied"},
      {FileStep::Write, ENOSPC, "I/O error 28"},
      {FileStep::Close, EIO, "I/O error 5"},
      {FileStep::Rename, EACCES, "File access denied"},
      // A machine that gives no random bytes for the temporary's name fails the write.
      {FileStep::RandomName, ENOSYS, "I/O error 38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ScratchDir dir;
    WriteFile(dir / "qb.out", "old bytes");
    FaultyFileSystem fs(c.step, c.code);
    try {
      ReplaceFile(fs, dir / "qb.out", "new bytes");
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.Code(), c.code);
      EXPECT_EQ(error.what(), std::string(c.message));
      EXPECT_EQ(error.File(), dir / "qb.out");
    }
    EXPECT_TRUE(fs.Fired());
    EXPECT_EQ(ReadFile(dir / "qb.out"), "old bytes");
    EXPECT_EQ(dir.Names(), std::set<std::string>{"qb.out"});

    ReplaceFile(RealFileSystem(), dir / "qb.out", "new bytes");
    EXPECT_EQ(ReadFile(dir / "qb.out"), "new bytes");
  }
}

// Another writer makes the file between the look and the naming: it is replaced as usual.
TEST(SafeReplaceTest, AFileMadeMeanwhileByAnotherWriterIsReplacedAsUsual) {
  ScratchDir dir;
  FaultyFileSystem fs(FileStep::Link, EEXIST);
  ReplaceFile(fs, dir / "qb.out", "new bytes");
  EXPECT_TRUE(fs.Fired());
  EXPECT_EQ(ReadFile(dir / "qb.out"), "new bytes");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"qb.out"});
}

// A name that a listing showed free is not looked up again: a file or a link made there since is
// replaced whole, the file a link names left as it is, and no temporary stays.
TEST(SafeReplaceTest, AFileMadeSinceTheListingAtAFreeNameIsReplacedWhole) {
  for (const bool link : {false, true}) {
    for (const bool unnamedFiles : {true, false}) {
      SCOPED_TRACE(std::string(link ? "a link" : "a file") +
                   (unnamedFiles ? "" : ", named temporaries"));
      ScratchDir dir;
      WriteFile(dir / "elsewhere", "theirs");
      if (link) {
        std::filesystem::create_symlink("elsewhere", dir / "qb.out");
      } else {
        WriteFile(dir / "qb.out", "made since");
      }
      PathFaultFileSystem fs(FileStep::Remove, EIO, "", unnamedFiles);
      PendingReplacement(fs, dir / "qb.out", "new bytes", FileExpected::Absent).Commit();
      EXPECT_FALSE(std::filesystem::is_symlink(dir / "qb.out"));
      EXPECT_EQ(ReadFile(dir / "qb.out"), "new bytes");
      EXPECT_EQ(ReadFile(dir / "elsewhere"), "theirs");
      EXPECT_EQ(dir.Names(), (std::set<std::string>{"elsewhere", "qb.out"}));
    }
  }
}

// Where the file system has no unnamed files, the temporary is named from the start and holds
// its lock: one whose lock another run's sweep took first, or that a sweep locked, removed and
// let go of before this writer's lock, is given up for a fresh name.
TEST(SafeReplaceTest, ATemporaryASweepTookIsGivenUpForAnother) {
  enum class Sweep { HoldsTheLock, RemovedIt };
  class SweptOnce final : public FileSystemWrapper {
   public:
    explicit SweptOnce(Sweep sweep) : FileSystemWrapper(RealFileSystem()), sweep_(sweep) {}
    int CreateUnnamed(const std::string&, int&) override { return EOPNOTSUPP; }
    int CreateExclusive(const std::string& path, int& fd) override {
      created.push_back(path);
      return FileSystemWrapper::CreateExclusive(path, fd);
    }
    int TryLockFile(int fd) override {
      if (created.size() == 1 && !swept_) {
        swept_ = true;
        if (sweep_ == Sweep::HoldsTheLock) return EWOULDBLOCK;
        std::filesystem::remove(created.front());
      }
      return FileSystemWrapper::TryLockFile(fd);
    }
    std::vector<std::string> created;

   private:
    Sweep sweep_;
    bool swept_ = false;
  };
  for (const Sweep sweep : {Sweep::HoldsTheLock, Sweep::RemovedIt}) {
    SCOPED_TRACE(sweep == Sweep::HoldsTheLock ? "holds the lock" : "removed it");
    ScratchDir dir;
    WriteFile(dir / "qb.out", "old");
    SweptOnce fs(sweep);
    ReplaceFile(fs, dir / "qb.out", "new");
    ASSERT_EQ(fs.created.size(), 2u);
    EXPECT_NE(fs.created[0], fs.created[1]);
    EXPECT_EQ(ReadFile(dir / "qb.out"), "new");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.out"}));
  }
}

TEST(SafeReplaceTest, FolderThatTakesNoNewFileRewritesAWritableFileInPlace) {
  ScratchDir dir;
  WriteFile(dir / "qb.out", "a much longer old content");
  FaultyFileSystem fs(FileStep::Create, EACCES);
  ReplaceFile(fs, dir / "qb.out", "new");
  EXPECT_EQ(ReadFile(dir / "qb.out"), "new");

  // With no old file there is nothing to rewrite: the folder's refusal is the error.
  FaultyFileSystem refusing(FileStep::Create, EACCES);
  EXPECT_THROW(ReplaceFile(refusing, dir / "qb.in", "new"), EInOutError);
  EXPECT_EQ(dir.Names(), std::set<std::string>{"qb.out"});
}

TEST(SafeReplaceTest, ReadOnlyFolderOnDiskStillRewritesAWritableFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
  ScratchDir dir;
  WriteFile(dir / "qb.out", "old");
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new");
  EXPECT_EQ(ReadFile(dir / "qb.out"), "new");
}

TEST(SafeReplaceTest, LinkStaysAndTheFileItNamesIsReplaced) {
  ScratchDir dir;
  WriteFile(dir / "cases.out", "old");
  std::filesystem::create_symlink("cases.out", dir / "qb.out");
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "qb.out"));
  EXPECT_EQ(ReadFile(dir / "cases.out"), "new");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"cases.out", "qb.out"}));
}

}  // namespace
}  // namespace quembly

namespace quembly {
namespace {

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

TEST(SafeReplaceTargetTest, AFifoIsWrittenInPlaceAndStaysAFifo) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "qb.out").c_str(), 0644), 0);
  // The reader is there before the write, as a program waiting on the name would be; the few
  // bytes wait in the pipe until it reads them.
  const int reader = open((dir / "qb.out").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new bytes");
  std::string received;
  char buffer[64];
  for (ssize_t got; (got = read(reader, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(got));
  close(reader);
  EXPECT_EQ(received, "new bytes");
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "qb.out"));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"qb.out"});
}

// Opening a FIFO for writing waits for a reader for ever: one that no program reads is refused
// at once, before any other file of the case is touched, and stays a FIFO.
TEST(SafeReplaceTargetTest, AFifoThatNoProgramReadsIsRefusedWhenPrepared) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "qb.out").c_str(), 0644), 0);
  try {
    PendingReplacement pending(RealFileSystem(), dir / "qb.out", "new bytes");
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.Code(), ENXIO);
    EXPECT_EQ(error.what(), std::string("No program reads this file"));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(dir / "qb.out"));
  EXPECT_EQ(dir.Names(), std::set<std::string>{"qb.out"});
}

TEST(SafeReplaceTargetTest, ACharacterDeviceBehindALinkIsWrittenInPlaceAndStaysADevice) {
  ScratchDir dir;
  std::string device = "/dev/null";
  if (geteuid() == 0) {
    // Root could replace /dev/null itself, so root's test writes to a copy of it in a tmpfs
    // of its own (a folder like /tmp may forbid devices).
    const std::string disk = dir / "disk";
    std::filesystem::create_directory(disk);
    ASSERT_TRUE(EnterPrivateMountNamespace()) << std::strerror(errno);
    ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k"), 0) << std::strerror(errno);
    device = disk + "/null";
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
  }
  std::filesystem::create_symlink(device, dir / "qb.out");
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new bytes");
  EXPECT_TRUE(std::filesystem::is_character_file(device));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "qb.out"));
  if (geteuid() == 0) umount2((dir / "disk").c_str(), MNT_DETACH);
}

TEST(SafeReplaceTargetTest, ASocketIsRefusedAndStaysASocket) {
  ScratchDir dir;
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = dir / "qb.out";
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  try {
    ReplaceFile(RealFileSystem(), path, "new bytes");
    ADD_FAILURE() << "replaced a socket";
  } catch (const EInOutError& error) {
    EXPECT_STREQ(error.what(), "File access denied");
  }
  EXPECT_TRUE(std::filesystem::is_socket(path));
  close(listener);
}

TEST(SafeReplaceTargetTest, ADanglingLinkGetsItsTargetMade) {
  ScratchDir dir;
  std::filesystem::create_symlink("cases/answer.txt", dir / "qb.out");
  std::filesystem::create_directory(dir / "cases");
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new bytes");
  EXPECT_EQ(ReadFile(dir / "cases/answer.txt"), "new bytes");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "qb.out"));
}

TEST(SafeReplaceTargetTest, ALinkInAFolderDeeperThanAnyWholePathIsFollowed) {
  ScratchDir dir;
  const int home = open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  const std::string step(200, 'd');
  for (int i = 0; i < 25; ++i) {  // 25 * 201 bytes: past PATH_MAX
    ASSERT_EQ(mkdir(step.c_str(), 0755), 0);
    ASSERT_EQ(chdir(step.c_str()), 0);
  }
  WriteFile("cases.out", "old");
  ASSERT_EQ(symlink("cases.out", "qb.out"), 0);
  std::string shown;
  try {
    ReplaceFile(RealFileSystem(), "qb.out", "new bytes");
  } catch (const EInOutError& error) {
    shown = error.what();
  }
  const std::string after = ReadFile("cases.out");
  ASSERT_EQ(fchdir(home), 0);
  close(home);
  EXPECT_EQ(shown, "");
  EXPECT_EQ(after, "new bytes");
}

TEST(SafeReplaceTargetTest, ANameAsLongAsTheSystemTakesCanBeWritten) {
  ScratchDir dir;
  const std::string name(255, 'p');
  ReplaceFile(RealFileSystem(), dir / name, "first");
  ReplaceFile(RealFileSystem(), dir / name, "second");
  EXPECT_EQ(ReadFile(dir / name), "second");
  EXPECT_EQ(dir.Names(), std::set<std::string>{name});
}

TEST(SafeReplacePermissionsTest, ALinkedFileKeepsItsOwnBitsAndNoneSetsAnIdentity) {
  ScratchDir dir;
  WriteFile(dir / "cases.out", "old");
  chmod((dir / "cases.out").c_str(), 0640);
  std::filesystem::create_symlink("cases.out", dir / "qb.out");
  ReplaceFile(RealFileSystem(), dir / "qb.out", "new");
  struct stat st;
  ASSERT_EQ(stat((dir / "cases.out").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  WriteFile(dir / "tool", "old");
  ASSERT_EQ(chmod((dir / "tool").c_str(), 06755), 0);
  ReplaceFile(RealFileSystem(), dir / "tool", "new");
  ASSERT_EQ(stat((dir / "tool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);  // set-user-ID and set-group-ID dropped
}

TEST(SafeReplaceInPlaceTest, NothingOfTheOldBytesChangesUntilTheSpaceIsReserved) {
  const struct {
    FileStep step;
    int code;
    bool oldBytesWhole;
  } cases[] = {
      {FileStep::Open, EACCES, true},
      {FileStep::Reserve, ENOSPC, true},
      {FileStep::Write, EIO, false},  // past the reservation nothing can be promised
      {FileStep::Truncate, EIO, false},
      {FileStep::Close, EIO, false},  // and a failing close is reported, not taken for success
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    ScratchDir dir;
    WriteFile(dir / "qb.out", "the old answer, longer than the new one");
    // The folder takes no new file: the in-place rewrite, whose step then fails too.
    FaultyFileSystem inner(c.step, c.code);
    FaultyFileSystem refusing(FileStep::Create, EACCES, 1, inner);
    const int before = OpenDescriptors();
    try {
      ReplaceFile(refusing, dir / "qb.out", "new bytes");
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.Code(), c.code);
    }
    EXPECT_EQ(OpenDescriptors(), before) << "a descriptor was left open";
    if (c.oldBytesWhole) {
      EXPECT_EQ(ReadFile(dir / "qb.out"), "the old answer, longer than the new one");
    }
  }
}

// A file system with no way to reserve space says so with EOPNOTSUPP or EINVAL: the file is
// then written as before, and cut to its new length.
TEST(SafeReplaceInPlaceTest, NoWayToReserveSpaceStillRewritesTheFile) {
  for (const int code : {EOPNOTSUPP, EINVAL}) {
    SCOPED_TRACE(code);
    ScratchDir dir;
    WriteFile(dir / "qb.out", "the old answer, longer than the new one");
    FaultyFileSystem inner(FileStep::Reserve, code);
    FaultyFileSystem refusing(FileStep::Create, EACCES, 1, inner);
    ReplaceFile(refusing, dir / "qb.out", "new bytes");
    EXPECT_EQ(ReadFile(dir / "qb.out"), "new bytes");
  }
}

TEST(SafeReplaceInPlaceTest, AFailingWriteClosesItsDescriptor) {
  ScratchDir dir;
  WriteFile(dir / "qb.out", "old");
  const int before = OpenDescriptors();
  for (FileStep step : {FileStep::Write, FileStep::SetPermissions, FileStep::Link}) {
    FaultyFileSystem failing(step, EIO);
    EXPECT_THROW(ReplaceFile(failing, dir / "qb.out", "new"), EInOutError);
  }
  EXPECT_EQ(OpenDescriptors(), before);
  EXPECT_EQ(ReadFile(dir / "qb.out"), "old");
}

}  // namespace
}  // namespace quembly
