#include "package/PackageWriter.h"

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/PathFaultFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

PackageRequest IcpcPackage(const ScratchDir& dir, std::vector<BoardInput> secret) {
  PackageRequest request;
  request.format = PackageFormat::Icpc;
  request.dir = dir / "p";
  request.secret = std::move(secret);
  return request;
}

// A stale case of an earlier run that cannot be removed is a file error naming it, not a
// success; it stays in the record, so the next run removes it.
TEST(PackageWriterTest, AStaleCaseThatCannotBeRemovedIsAFileErrorAndStaysRecorded) {
  ScratchDir dir;
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {5, 9, 11}}), RealFileSystem());
  const std::string stale = dir / "p/data/secret/02-5x9-cut.in";
  ASSERT_TRUE(std::filesystem::exists(stale)) << "the second case is named otherwise";

  PathFaultFileSystem refusing(FileStep::Remove, EACCES, stale);
  try {
    WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), refusing);
    ADD_FAILURE() << "the failed removal was not reported";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.File(), stale);
    EXPECT_EQ(error.Code(), EACCES);
  }
  EXPECT_TRUE(refusing.Fired());

  const PackageReport report = WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_NE(std::find(report.removed.begin(), report.removed.end(), stale), report.removed.end());
}

// A run whose removal fails has still recorded the cases it made, beside the earlier run's: the
// next run removes both kinds that it no longer makes.
TEST(PackageWriterTest, ARunStoppedAtItsRemovalsLeavesItsOwnCasesRecorded) {
  ScratchDir dir;
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {5, 9, 11}}), RealFileSystem());
  const std::string stale = dir / "p/data/secret/02-5x9-cut.in";
  PathFaultFileSystem refusing(FileStep::Remove, EACCES, stale);
  EXPECT_THROW(WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {4, 4, 5000}}), refusing), EInOutError);
  const std::string made = dir / "p/data/secret/02-4x4-abovef.in";
  ASSERT_TRUE(std::filesystem::exists(made)) << "the second run's case is named otherwise";

  WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(made));
}

// A record's line that would leave the package names no file of Quembly's: nothing outside is
// removed, however the record was edited.
TEST(PackageWriterTest, ARecordLineOutsideThePackageRemovesNothing) {
  ScratchDir dir;
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
  WriteFile(dir / "outside.txt", "the setter's");
  const std::string record = dir / "p/.quembly-made";
  WriteFile(record, ReadFile(record) + "../outside.txt\ndata/../../outside.txt\n" +
                        (dir / "outside.txt") + "\n");
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
  EXPECT_EQ(ReadFile(dir / "outside.txt"), "the setter's");
}

// A package folder whose lock cannot be taken is refused before any case is written; a case
// folder that cannot be listed, where no record says what is Quembly's, is an error too.
TEST(PackageWriterTest, AFolderThatCannotBeLockedOrListedIsAFileError) {
  class LockRefusing final : public FileSystemWrapper {
   public:
    explicit LockRefusing(std::string folder)
        : FileSystemWrapper(RealFileSystem()), folder_(std::move(folder)) {}
    int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
      return folder == folder_ ? ENOLCK : FileSystemWrapper::LockFolder(folder, exclusive, fd);
    }

   private:
    std::string folder_;
  };
  ScratchDir dir;
  LockRefusing noLock(dir / "p");
  try {
    WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), noLock);
    ADD_FAILURE() << "written without its lock";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.File(), dir / "p");
    EXPECT_EQ(error.Code(), ENOLCK);
  }
  EXPECT_TRUE(FolderNames(dir.Path() / "p/data/secret").empty()) << "a case was written";
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "p/.quembly-made"));

  // No record: the case folders are listed for look-alikes, and a folder that refuses says so.
  ScratchDir second;
  PathFaultFileSystem unlisted(FileStep::ListFolder, EACCES, second / "p/data/secret");
  EXPECT_THROW(WritePackage(IcpcPackage(second, {{3, 2, 5000}}), unlisted), EInOutError);
  EXPECT_TRUE(unlisted.Fired());
}

}  // namespace
}  // namespace quembly
