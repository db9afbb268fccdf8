#include "package/PackageWriter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "platform/Quote.h"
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
  std::vector<std::size_t> told;
  WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {5, 9, 11}}), RealFileSystem(),
               [&](std::size_t written) { told.push_back(written); });
  EXPECT_EQ(told, (std::vector<std::size_t>{1, 2}));  // progress after each case
  const std::string stale = dir / "p/data/secret/02-5x9-cut-short.in";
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
  const std::string stale = dir / "p/data/secret/02-5x9-cut-short.in";
  PathFaultFileSystem refusing(FileStep::Remove, EACCES, stale);
  EXPECT_THROW(WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {4, 4, 5000}}), refusing), EInOutError);
  const std::string made = dir / "p/data/secret/02-4x4-above-max.in";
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

// Only a record line that names, plainly spelt, a file of Quembly's form in a case folder can
// have a file removed: a line through a link out of the package, a setter's own file, another
// spelling of a live case or a name with a NUL after it is left alone and named, and every file
// stays as it was.
TEST(PackageWriterTest, ARecordLineThatNamesNoCaseFileOfQuemblysIsLeftAlone) {
  ScratchDir dir;
  const std::vector<BoardInput> cases = {{3, 2, 5000}, {5, 9, 11}};
  WritePackage(IcpcPackage(dir, cases), RealFileSystem());
  const std::string live = "data/secret/02-5x9-cut-short";
  ASSERT_TRUE(std::filesystem::exists(dir / ("p/" + live + ".in")));
  std::filesystem::create_directory(dir / "outside");
  WriteFile(dir / "outside/victim.txt", "the setter's");
  WriteFile(dir / "outside/01.in", "the setter's");
  WriteFile(dir / "p/data/secret/notes.txt", "the setter's");
  std::filesystem::create_directory_symlink("../../../outside", dir / "p/data/secret/lnk");
  WriteFile(dir / "p/submissions/accepted/mine.cpp", "the setter's");
  const std::string notPlain = "is not a plain path inside the package";
  const std::string noCase = "is no case file of Quembly's";
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"data/secret/lnk/victim.txt", noCase},
      {"data/secret/lnk/01.in", noCase},  // a case's name, in no case folder
      {"data/secret/notes.txt", noCase},  // in a case folder, no case's name
      {"problem.yaml", noCase},
      {"statement/problem.en.tex", noCase},
      {"submissions/accepted/mine.cpp", noCase},
      {"data/secret/./" + live.substr(12) + ".in", notPlain},
      {"data//sample/01.in", notPlain},
      {"data/sample/../secret/" + live.substr(12) + ".ans", notPlain},
      {"data/secret/02-5x9-cut-short.in" + std::string(1, '\0'), notPlain},
      {"../outside/victim.txt", notPlain},
      {dir / "outside/victim.txt", notPlain},
  };
  std::map<std::string, std::string> before;
  for (const char* file : {"problem.yaml", "statement/problem.en.tex",
                           "submissions/accepted/mine.cpp", "data/sample/01.in",
                           "data/secret/02-5x9-cut-short.in", "data/secret/02-5x9-cut-short.ans"}) {
    before[file] = ReadFile(dir / (std::string("p/") + file));
  }
  const std::string record = dir / "p/.quembly-made";
  std::string added;
  for (const auto& [line, why] : lines)
    added += line + "\n";
  const std::string recorded = ReadFile(record);
  const auto firstAdded = std::count(recorded.begin(), recorded.end(), '\n') + 1;
  WriteFile(record, recorded + added);

  const PackageReport report = WritePackage(IcpcPackage(dir, cases), RealFileSystem());
  EXPECT_TRUE(report.removed.empty()) << report.removed.front();
  for (const char* kept : {"outside/victim.txt", "outside/01.in", "p/data/secret/notes.txt"})
    EXPECT_EQ(ReadFile(dir / kept), "the setter's") << kept;
  for (const auto& [file, bytes] : before)
    EXPECT_EQ(ReadFile(dir / ("p/" + file)), bytes) << file;
  ASSERT_EQ(report.passedOver.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(report.passedOver[i], record + ":" + std::to_string(firstAdded + i) + ": " +
                                        Quoted(lines[i].first) + " " + lines[i].second +
                                        ": left alone");
  }
  // The record now names Quembly's own cases alone.
  EXPECT_EQ(WritePackage(IcpcPackage(dir, cases), RealFileSystem()).passedOver.size(), 0u);
}

// No file a package writes, nor a folder it makes, may lead outside it through a link: the
// record, the metadata, the sources, a case folder. The run is refused before anything changes,
// and the file outside keeps its bytes.
TEST(PackageWriterTest, AFileOrFolderThatLeadsOutsideThePackageIsRefusedBeforeAnyWrite) {
  enum Outside { kFile, kFolder, kNothingYet };  // what the link names outside
  const struct {
    const char* link;  // inside the package
    Outside outside;
  } cases[] = {
      {".quembly-made", kFile},
      {"problem.yaml", kFile},
      {"generators/generators.yaml", kFile},
      {"submissions/accepted/quembly.cpp", kFile},
      {"output_validator/checker.cpp", kFile},
      {"output_validator/checker.cpp", kNothingYet},  // replacing it would make the file
      {"data/secret", kFolder},
      {"data", kFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    ScratchDir dir;
    WritePackage(IcpcPackage(dir, {{3, 2, 5000}}), RealFileSystem());
    const std::string outside = dir / "outside";
    const std::string link = dir / (std::string("p/") + c.link);
    const bool folder = c.outside == kFolder;
    if (c.outside == kNothingYet) {
      std::filesystem::remove(link);
    } else {
      std::filesystem::rename(link, outside);
    }
    if (folder) {
      std::filesystem::create_directory_symlink(outside, link);
    } else {
      std::filesystem::create_symlink(outside, link);
    }
    const std::set<std::string> names = folder ? FolderNames(outside) : std::set<std::string>{};
    const std::string bytes = folder ? "" : ReadFile(outside);
    const std::string record = ReadFile(dir / "p/.quembly-made");
    try {
      WritePackage(IcpcPackage(dir, {{3, 2, 5000}, {5, 9, 11}}), RealFileSystem());
      ADD_FAILURE() << "written through the link";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.File(), link);
      EXPECT_EQ(error.Code(), EXDEV);
      EXPECT_EQ(std::string(error.what()),
                "A link to " + outside + ", outside the package, which a package never writes");
    }
    if (folder) {
      EXPECT_EQ(FolderNames(outside), names);
    } else {
      EXPECT_EQ(ReadFile(outside), bytes);
    }
    EXPECT_EQ(ReadFile(dir / "p/.quembly-made"), record);
  }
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

// Each new problem.yaml has a uuid of its own: version 4 of the RFC, never the same twice.
TEST(FreshUuidTest, AVersionFourUuidOfItsOwnEachTime) {
  const std::string a = FreshUuid(), b = FreshUuid();
  ASSERT_EQ(a.size(), 36u);
  for (std::size_t dash : {8u, 13u, 18u, 23u})
    EXPECT_EQ(a[dash], '-') << a;
  EXPECT_EQ(a[14], '4') << a;
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos) << a;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace quembly
