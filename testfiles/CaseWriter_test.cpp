#include "testfiles/CaseWriter.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/InOutError.h"
#include "testing/FaultyFileSystem.h"
#include "testing/FolderLockProbe.h"
#include "testing/PathFaultFileSystem.h"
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
  int ErrorsComeOnClose(int, bool& late) override {
    late = errorsOnClose;
    return 0;
  }
  int CreateUnnamed(const std::string& file, int& fd) override {
    steps.push_back("write");
    return FileSystemWrapper::CreateUnnamed(file, fd);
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

  bool errorsOnClose = true;           // as a network file system, or a local one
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
// both new files are finished when the case is prepared, closed there (their last errors known)
// before either has a name where closing may report an error, and each is named just before it
// is put in place. The old answer is held open, nameless, until the input is in place, so that
// a failing input can put its bytes back.
TEST(CaseWriterTest, ANewFileHasANameOnlyJustBeforeItIsPutInPlace) {
  for (const bool errorsOnClose : {true, false}) {
    SCOPED_TRACE(errorsOnClose ? "closing may report an error" : "every error at the write");
    ScratchDir dir;
    const CasePaths paths = CasePathsIn(dir.Path(), "a");
    WriteFile(paths.answer, "old answer");
    WriteFile(paths.input, "old input");
    RecordingFileSystem fs;
    fs.errorsOnClose = errorsOnClose;
    {
      PreparedCase prepared(fs, paths, {"answer", "input", ""});
      CommitCases(fs, prepared, [] { return nullptr; });
    }
    std::vector<std::string> closes = {"close", "close"};  // both finished
    if (!errorsOnClose) closes.clear();
    std::vector<std::string> expected = closes;
    for (const char* step : {"keep old",        // the answer's old file held open
                             "name", "rename",  // the answer
                             "name", "rename",  // the input
                             "close"}) {        // the old answer let go
      expected.push_back(step);
    }
    // The new files' descriptors, handles or writers, go with the case.
    for (const char* step : {"drop handle", "drop handle"})
      expected.push_back(errorsOnClose ? step : "close");
    EXPECT_EQ(fs.fileSteps, expected);
    EXPECT_EQ(ReadFile(paths.answer), "answer");
    EXPECT_EQ(ReadFile(paths.input), "input");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"a.in", "a.out"}));
  }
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

// What a run that was killed while putting a case in place leaves beside it, and what a setter
// may keep there under names much like it: only the former goes, and a live writer's stays.
TEST(CaseWriterTest, TheTemporariesKilledRunsLeftAreRemovedAndNothingElse) {
  ScratchDir dir;
  const std::string longName(250, 'x');  // its temporary's name holds it cut short
  struct Planted {
    std::string name;
    bool removed;
  };
  const Planted planted[] = {
      {".qb.out.AbCdEfGhIj12", true},  // the answer's, between naming and rename
      {".qb.in.0123456789ab", true},   // the input's
      {".qb.svg.ZZZZZZZZZZZZ", true},  // the picture's
      {"." + longName.substr(0, 241) + ".Q1w2E3r4T5y6", true},
      {".qb.out.backup", false},           // too short for Quembly's
      {".qb.out.AbCdEfGhIj123", false},    // too long
      {".qb.out.AbCdEfGhIj1_", false},     // not a letter or digit
      {".notes.txt.AbCdEfGhIj12", false},  // of no file the case writes
      {"qb.out.AbCdEfGhIj12", false},      // not hidden
      {"xqb.out.AbCdEfGhIj12", false},     // nor this, a temporary's name behind its first byte
      {".qb.out.AbCdEfGhIj12.bak", false},
      {".qb.inn.AbCdEfGhIj12", false},
      {".qb.out_AbCdEfGhIj12", false},  // no dot before the random part
  };
  for (const Planted& file : planted)
    WriteFile(dir / file.name, "left");
  std::filesystem::create_directory(dir / ".qb.in.FolderFolder");
  WriteFile(dir / "qb.in", "the case's input");  // a link to it is still no temporary
  std::filesystem::create_symlink(dir / "qb.in", dir / ".qb.in.LinkLinkLink");
  // A live writer's temporary, named from the start, holds its lock.
  const std::string live = dir / ".qb.out.LiveLiveLive";
  WriteFile(live, "live");
  int liveFd = -1;
  ASSERT_EQ(RealFileSystem().OpenForReading(live, liveFd), 0);
  ASSERT_EQ(RealFileSystem().TryLockFile(liveFd), 0);

  std::set<std::string> kept = {".qb.in.FolderFolder", ".qb.in.LinkLinkLink",
                                ".qb.out.LiveLiveLive", "qb.in"};
  std::size_t removed = 0;
  for (const Planted& file : planted) {
    if (file.removed) {
      ++removed;
    } else {
      kept.insert(file.name);
    }
  }
  EXPECT_EQ(RemoveLeftTemporaries(RealFileSystem(),
                                  {PathsWithPicture(dir, "qb"), CasePathsIn(dir.Path(), longName)}),
            removed);
  EXPECT_EQ(dir.Names(), kept);
  RealFileSystem().Close(liveFd);
}

// On a file system with no unnamed files, a writer's temporaries are named when it prepares its
// case, outside any lock: another run's sweep leaves them, and the case goes in place whole.
TEST(CaseWriterTest, ASweepLeavesTheTemporariesOfACaseBeingWritten) {
  ScratchDir dir;
  const CasePaths paths = PathsWithPicture(dir, "qb");
  PathFaultFileSystem fs(FileStep::Write, ENOSPC, "", false);
  PreparedCase prepared(fs, paths, {"answer", "input", "picture"});
  ASSERT_EQ(dir.Names().size(), 3u) << "no named temporaries to sweep";
  EXPECT_EQ(RemoveLeftTemporaries(fs, {paths}), 0u);
  CommitCases(fs, prepared, [] { return nullptr; });
  EXPECT_EQ(ReadFile(paths.answer), "answer");
  EXPECT_EQ(ReadFile(paths.input), "input");
  EXPECT_EQ(ReadFile(paths.picture), "picture");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out", "qb.svg"}));
}

// A link to a file of the same folder, by another spelling of it ("./qb.txt"), names that
// folder twice: its lock is taken once, where a second lock would wait for the first for ever.
TEST(CaseWriterTest, AFolderNamedTwiceByItsFilesIsLockedOnce) {
  ScratchDir dir;
  std::filesystem::create_symlink("./answer.txt", dir / "qb.out");
  std::filesystem::create_symlink("../" + dir.Path().filename().string() + "/input.txt",
                                  dir / "qb.in");
  WriteCase(RealFileSystem(), CasePathsIn(dir.Path()), {"answer", "input", ""});
  EXPECT_EQ(ReadFile(dir / "answer.txt"), "answer");
  EXPECT_EQ(ReadFile(dir / "input.txt"), "input");
}

// Where the file system keeps no locks at all (NFS without its lock service says ENOLCK), the
// case is put in place unlocked rather than never; any other lock that cannot be taken refuses
// the case before anything changes.
TEST(CaseWriterTest, NoLocksAtAllWritesUnlockedAndALockRefusedRefusesTheCase) {
  class LockFailing final : public FileSystemWrapper {
   public:
    explicit LockFailing(int code) : FileSystemWrapper(RealFileSystem()), code_(code) {}
    int LockFolder(const std::string&, bool, int&) override { return code_; }

   private:
    int code_;
  };
  const struct {
    int code;
    const char* refusal;  // "" where the case is written unlocked
  } cases[] = {
      {EOPNOTSUPP, ""},
      {ENOLCK, ""},
      {ENOSYS, ""},
      {EIO, "The folder cannot be locked: I/O error 5"},
      {EACCES,
       "The folder may be written but not read, so it cannot be locked, and no case is put in "
       "place unlocked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScratchDir dir;
    LockFailing fs(c.code);
    try {
      WriteCase(fs, CasePathsIn(dir.Path()), {"answer", "input", ""});
      EXPECT_EQ(std::string(c.refusal), "") << "written with a lock refused";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.what(), std::string(c.refusal));
      EXPECT_EQ(error.File(), dir.Path().string());
      EXPECT_EQ(error.Code(), c.code);
    }
    const std::set<std::string> written = {"qb.in", "qb.out"};
    EXPECT_EQ(dir.Names(), *c.refusal == '\0' ? written : std::set<std::string>{});
  }
}

// A case's files that links put in another folder are named there: they go in place under that
// folder's lock as well as under their own folder's (where readers take theirs), also as the
// second case of a run whose first needs no other; a lock of the two that cannot be taken lets
// go of the other. A sweep looks for the temporaries a killed run left beside the files the
// links name, under the lock of their folder, so that it never takes those of a live writer who
// came by another path.
TEST(CaseWriterTest, FilesThatLinksPutElsewhereAreNamedAndSweptUnderThatFoldersLock) {
  class LockProbe final : public FileSystemWrapper {
   public:
    LockProbe(std::string own, std::string other)
        : FileSystemWrapper(RealFileSystem()), own_(std::move(own)), other_(std::move(other)) {}
    int Rename(const std::string& from, const std::string& to) override {
      Probe(to);
      return FileSystemWrapper::Rename(from, to);
    }
    int LinkUnnamed(int fd, const std::string& path) override {
      Probe(path);
      return FileSystemWrapper::LinkUnnamed(fd, path);
    }
    int OpenForReading(const std::string& path, int& fd) override {
      if (path.find("/.qb.") != std::string::npos) Probe(path);  // a sweep opens a temporary
      return FileSystemWrapper::OpenForReading(path, fd);
    }
    int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
      if (refuseOther && std::filesystem::equivalent(folder, other_)) return EIO;
      return FileSystemWrapper::LockFolder(folder, exclusive, fd);
    }
    struct Step {
      std::string path;
      bool own, other;  // whether each folder's lock was held
    };
    std::vector<Step> steps;
    bool refuseOther = false;

   private:
    void Probe(const std::string& path) {
      steps.push_back({path, LockIsHeld(own_), LockIsHeld(other_)});
    }
    std::string own_, other_;
  };
  ScratchDir dir;
  std::filesystem::create_directory(dir / "a");
  std::filesystem::create_directory(dir / "t");
  for (const char* name : {"qb.out", "qb.in"}) {
    WriteFile(dir / (std::string("t/") + name), "old");
    std::filesystem::create_symlink(std::string("../t/") + name, dir / (std::string("a/") + name));
  }
  LockProbe probe(dir / "a", dir / "t");
  PreparedCase plain(probe, CasePathsIn(dir / "a", "plain"), {"plain answer", "plain input", ""});
  PreparedCase linked(probe, CasePathsIn(dir / "a"), {"answer", "input", ""});
  bool second = false;
  CommitCases(probe, plain,
              [&]() -> PreparedCase* { return std::exchange(second, true) ? nullptr : &linked; });
  ASSERT_EQ(probe.steps.size(), 6u);  // the plain files named; each linked one named, renamed
  for (const auto& step : probe.steps) {
    SCOPED_TRACE(step.path);
    EXPECT_TRUE(step.own) << "named without the lock of the links' folder";
    if (step.path.find("/t/") != std::string::npos) {
      EXPECT_TRUE(step.other) << "named without the lock of the folder the file is in";
    }
  }
  EXPECT_EQ(ReadFile(dir / "t/qb.out"), "answer");
  EXPECT_EQ(ReadFile(dir / "t/qb.in"), "input");
  EXPECT_EQ(ReadFile(dir / "a/plain.in"), "plain input");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "a/qb.out"));

  probe.refuseOther = true;
  EXPECT_THROW(WriteCase(probe, CasePathsIn(dir / "a"), {"new", "new", ""}), EInOutError);
  EXPECT_FALSE(LockIsHeld(dir / "a")) << "the lock taken before the refused one is kept";
  EXPECT_EQ(ReadFile(dir / "t/qb.out"), "answer");
  probe.refuseOther = false;

  WriteFile(dir / "t/.qb.out.AbCdEfGhIj12", "left");
  WriteFile(dir / "t/.qb.in.AbCdEfGhIj12", "left");
  probe.steps.clear();
  EXPECT_EQ(RemoveLeftTemporaries(probe, {CasePathsIn(dir / "a")}), 2u);
  EXPECT_EQ(FolderNames(dir.Path() / "t"), (std::set<std::string>{"qb.in", "qb.out"}));
  ASSERT_EQ(probe.steps.size(), 2u);
  for (const auto& step : probe.steps)
    EXPECT_TRUE(step.other) << "swept without the lock of the folder the temporaries are in";
}

}  // namespace
}  // namespace quembly
