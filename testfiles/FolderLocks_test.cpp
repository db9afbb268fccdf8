#include "testfiles/FolderLocks.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "testing/FolderLockProbe.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// Counts the folder locks taken, as another writer of the folder would see them come and go.
class CountingLocks final : public FileSystemWrapper {
 public:
  CountingLocks() : FileSystemWrapper(RealFileSystem()) {}
  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    ++taken;
    return FileSystemWrapper::LockFolder(folder, exclusive, fd);
  }
  std::atomic<int> taken{0};
};

// Two threads of one writer share a young hold of the same folders: the second takes no lock of
// its own and does not wait for the first, while any other writer still finds the folder locked
// until both have let go.
TEST(SharedFolderLocksTest, ThreadsShareAYoungHoldAndOthersWaitForTheLastOut) {
  ScratchDir dir;
  CountingLocks fs;
  SharedFolderLocks shared(fs, std::chrono::hours(1));
  const std::vector<std::string> folders = {dir.Path().string()};
  std::optional<SharedFolderLocks::Hold> first(std::in_place, shared, folders);
  std::thread([&] {
    const SharedFolderLocks::Hold second(shared, folders);
    first.reset();
    EXPECT_TRUE(LockIsHeld(dir.Path().string())) << "the first out let the lock go";
  }).join();
  EXPECT_EQ(fs.taken, 1);
  EXPECT_FALSE(LockIsHeld(dir.Path().string()));
}

// A hold that is no longer young, or of other folders, takes in no thread: the next one waits
// for it to end and then takes the locks afresh, so another writer gets its turn between them.
TEST(SharedFolderLocksTest, AnOldHoldOrOtherFoldersWaitForTheHoldToEnd) {
  ScratchDir dir;
  std::filesystem::create_directory(dir / "other");
  for (const bool otherFolders : {false, true}) {
    SCOPED_TRACE(otherFolders ? "other folders" : "an old hold");
    CountingLocks fs;
    SharedFolderLocks shared(fs, otherFolders ? std::chrono::hours(1) : std::chrono::hours(0));
    std::optional<SharedFolderLocks::Hold> first(std::in_place, shared,
                                                 std::vector<std::string>{dir.Path().string()});
    std::atomic<bool> firstLeft{false};
    std::thread second([&] {
      const SharedFolderLocks::Hold hold(shared,
                                         {otherFolders ? dir / "other" : dir.Path().string()});
      EXPECT_TRUE(firstLeft) << "taken in while the first held";
    });
    // The second waits for the first, however long this thread takes to let go.
    firstLeft = true;
    first.reset();
    second.join();
    EXPECT_EQ(fs.taken, 2);
  }
}

}  // namespace
}  // namespace quembly
