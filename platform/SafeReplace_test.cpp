#include "platform/SafeReplace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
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
