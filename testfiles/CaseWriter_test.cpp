#include "testfiles/CaseWriter.h"

#include <cerrno>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// Records the steps that make files visible, and whether the folder's exclusive lock is held.
class RecordingFileSystem final : public FileSystemWrapper {
 public:
  RecordingFileSystem() : FileSystemWrapper(RealFileSystem()) {}

  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    const int code = FileSystemWrapper::LockFolder(folder, exclusive, fd);
    if (code == 0 && exclusive) lockFd_ = fd;
    steps.push_back("lock");
    return code;
  }
  int Close(int fd) override {
    if (fd == lockFd_) {
      lockFd_ = -1;
      steps.push_back("unlock");
    }
    return FileSystemWrapper::Close(fd);
  }
  int CreateUnnamed(const std::string& folder, int& fd) override {
    steps.push_back("write");
    return FileSystemWrapper::CreateUnnamed(folder, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    Shown(path);
    return FileSystemWrapper::LinkUnnamed(fd, path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    Shown(to);
    return FileSystemWrapper::Rename(from, to);
  }

  std::vector<std::string> steps;

 private:
  // A file becomes visible: only while the lock is held.
  void Shown(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (steps.empty() || steps.back() != name) steps.push_back(lockFd_ >= 0 ? name : name + "!");
  }
  int lockFd_ = -1;
};

CasePaths PathsWithPicture(const ScratchDir& dir, const std::string& stem) {
  CasePaths paths = CasePathsIn(dir.Path(), stem);
  paths.picture = dir / (stem + ".svg");
  return paths;
}

TEST(CaseWriterTest, EveryFileIsWrittenFirstThenPutInPlaceUnderTheLockAnswerFirst) {
  ScratchDir dir;
  RecordingFileSystem fs;
  WriteCase(fs, PathsWithPicture(dir, "a"), {"answer", "input", "picture"});
  EXPECT_EQ(fs.steps, (std::vector<std::string>{"write", "write", "write", "lock", "a.out", "a.in",
                                                "a.svg", "unlock"}));
  EXPECT_EQ(ReadFile(dir / "a.out"), "answer");
  EXPECT_EQ(ReadFile(dir / "a.in"), "input");
  EXPECT_EQ(ReadFile(dir / "a.svg"), "picture");
}

TEST(CaseWriterTest, ARunOfCasesIsPutInPlaceUnderOneHoldOfTheLock) {
  ScratchDir dir;
  RecordingFileSystem fs;
  PreparedCase first(fs, CasePathsIn(dir.Path(), "a"), {"1", "1", ""});
  PreparedCase second(fs, CasePathsIn(dir.Path(), "b"), {"2", "2", ""});
  fs.steps.clear();
  bool given = false;
  CommitCases(fs, first,
              [&]() -> PreparedCase* { return std::exchange(given, true) ? nullptr : &second; });
  EXPECT_EQ(fs.steps,
            (std::vector<std::string>{"lock", "a.out", "a.in", "b.out", "b.in", "unlock"}));
}

TEST(CaseWriterTest, AFileThatCannotBeWrittenChangesNoFileOfTheCase) {
  // The third file written, the picture, fails: the answer and the input keep their old bytes.
  ScratchDir dir;
  const CasePaths paths = PathsWithPicture(dir, "qb");
  WriteFile(paths.answer, "old answer");
  WriteFile(paths.input, "old input");
  FaultyFileSystem fs(FileStep::Write, ENOSPC, 3);
  EXPECT_THROW(WriteCase(fs, paths, {"answer", "input", "picture"}), EInOutError);
  EXPECT_EQ(ReadFile(paths.answer), "old answer");
  EXPECT_EQ(ReadFile(paths.input), "old input");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out"}));
}

}  // namespace
}  // namespace quembly
