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
    } else {
      fileSteps.push_back(handles_.erase(fd) != 0 ? "drop handle" : "close");
    }
    return FileSystemWrapper::Close(fd);
  }
  int OpenHandle(int fd, int& handle) override {
    const int code = FileSystemWrapper::OpenHandle(fd, handle);
    if (code == 0) handles_.insert(handle);
    return code;
  }
  int CreateUnnamed(const std::string& folder, int& fd) override {
    steps.push_back("write");
    return FileSystemWrapper::CreateUnnamed(folder, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    Shown(path);
    fileSteps.push_back("name");
    return FileSystemWrapper::LinkUnnamed(fd, path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    Shown(to);
    fileSteps.push_back("rename");
    return FileSystemWrapper::Rename(from, to);
  }
  int OpenForReading(const std::string& path, int& fd) override {
    fileSteps.push_back("keep old");
    return FileSystemWrapper::OpenForReading(path, fd);
  }

  std::vector<std::string> steps;      // what a reader of the folder could see, and the lock
  std::vector<std::string> fileSteps;  // each new file's steps, from its close on

 private:
  // A file becomes visible: only while the lock is held.
  void Shown(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (steps.empty() || steps.back() != name) steps.push_back(lockFd_ >= 0 ? name : name + "!");
  }
  int lockFd_ = -1;
  std::set<int> handles_;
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

// A killed program leaves a named temporary only between its naming and its putting in place:
// both new files are closed (their last errors known) when the case is prepared, before either
// has a name, and each is named just before it is put in place. The old answer is held open,
// nameless, until the input is in place, so that a failing input can put its bytes back.
TEST(CaseWriterTest, ANewFileHasANameOnlyJustBeforeItIsPutInPlace) {
  ScratchDir dir;
  const CasePaths paths = CasePathsIn(dir.Path(), "a");
  WriteFile(paths.answer, "old answer");
  WriteFile(paths.input, "old input");
  RecordingFileSystem fs;
  PreparedCase prepared(fs, paths, {"answer", "input", ""});
  CommitCases(fs, prepared, [] { return nullptr; });
  EXPECT_EQ(fs.fileSteps, (std::vector<std::string>{"close", "close",  // both finished, then
                                                    "keep old",  // the answer's old file held open
                                                    "name", "rename",  // the answer
                                                    "name", "rename",  // the input
                                                    "close"}));        // the old answer let go
  EXPECT_EQ(ReadFile(paths.answer), "answer");
  EXPECT_EQ(ReadFile(paths.input), "input");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.in", "a.out"}));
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
