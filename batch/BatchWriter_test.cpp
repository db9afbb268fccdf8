#include "batch/BatchWriter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "batch/StopSignals.h"
#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/InOutError.h"
#include "testing/PathFaultFileSystem.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// Twelve small boards of different sizes, so that every case's files differ.
std::vector<BoardInput> TwelveCases() {
  std::vector<BoardInput> cases;
  for (std::int32_t n = 2; n < 14; ++n)
    cases.push_back({3, n, n % 3 == 0 ? 5000 : n});
  return cases;
}

std::string AnswerOf(const BoardInput& c) {
  BuildPartition(c.m, c.n, c.k);
  return FormatAnswer(PieceGrid, c.m, c.n, LineEnd::CrLf);
}

std::string InputOf(const BoardInput& c) {
  return FormatInput(c.m, c.n, c.k, LineEnd::CrLf);
}

// What stdout lists for the first `count` cases of a batch of twelve.
std::string LinesOf(const std::vector<BoardInput>& cases, std::size_t count) {
  std::string lines;
  for (std::size_t i = 0; i < count; ++i) {
    BuildPartition(cases[i].m, cases[i].n, cases[i].k);
    lines += CaseNumber(kPlainCases, i, cases.size()) + " " + std::to_string(cases[i].n) + " " +
             std::to_string(cases[i].m) + " " + std::to_string(cases[i].k) + " " +
             std::to_string(LargestPiece(PieceGrid, cases[i].m, cases[i].n)) + "\n";
  }
  return lines;
}

CasePaths PathsOf(const ScratchDir& dir, std::size_t index, std::size_t count) {
  return CaseFilePaths(kPlainCases, dir.Path(), CaseNumber(kPlainCases, index, count));
}

// Checks, from any thread, the two rules that keep a reader and a stop signal safe: every file
// of a case gets its final name only under the folder's exclusive lock, and while a named
// temporary exists a case is in progress, so that a stop signal waits for it.
class RuleCheckingFileSystem final : public FileSystemWrapper {
 public:
  explicit RuleCheckingFileSystem(FileSystem& target) : FileSystemWrapper(target) {}

  int LockFolder(const std::string& folder, bool exclusive, int& fd) override {
    const int code = FileSystemWrapper::LockFolder(folder, exclusive, fd);
    if (code == 0 && exclusive) lockFd_ = fd;
    return code;
  }
  int Close(int fd) override {
    if (fd == lockFd_) lockFd_ = -1;
    return FileSystemWrapper::Close(fd);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    if (CasesInProgress() == 0) ++broken;
    return FileSystemWrapper::CreateExclusive(path, fd);
  }
  int LinkUnnamed(int fd, const std::string& path) override {
    if (lockFd_ < 0 || CasesInProgress() == 0) ++broken;
    return FileSystemWrapper::LinkUnnamed(fd, path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    if (lockFd_ < 0 || CasesInProgress() == 0) ++broken;
    return FileSystemWrapper::Rename(from, to);
  }

  std::atomic<int> broken{0};

 private:
  std::atomic<int> lockFd_{-1};
};

TEST(BatchWriterTest, EveryNumberOfWritersWritesTheSameFilesAndLinesInCaseOrder) {
  std::vector<BoardInput> cases;
  for (std::int32_t n = 2; n <= 40; ++n)
    for (std::int32_t m = 3; m <= 5; ++m)
      cases.push_back({m, n, (n * m) % 7 == 0 ? 3 : 5000});
  // One worker, as a one-core machine has, with one writer or more.
  const BatchThreads settings[] = {{1, 1}, {1, 4}, {4, 1}, {4, 2}, {4, 3}, {4, 8}};
  for (const BatchThreads threads : settings) {
    for (const bool unnamedFiles : {true, false}) {
      SCOPED_TRACE("workers " + std::to_string(threads.workers) + ", writers " +
                   std::to_string(threads.writers) + (unnamedFiles ? "" : ", named temporaries"));
      ScratchDir dir;
      std::ostringstream out;
      // A step that fails for no file: only whether the file system has unnamed files.
      PathFaultFileSystem files(FileStep::Write, ENOSPC, "", unnamedFiles);
      RuleCheckingFileSystem fs(files);
      // Progress is told cases in place, never more than are listed, up to every case.
      std::vector<std::size_t> told;
      const auto progress = [&](std::size_t done) {
        EXPECT_EQ(out.str(), LinesOf(cases, done));
        told.push_back(done);
      };
      WriteBatch(cases, Layout::Plain, dir.Path().string(), LineEnd::CrLf, out, fs, threads, {},
                 progress);
      EXPECT_EQ(fs.broken, 0);
      EXPECT_EQ(out.str(), LinesOf(cases, cases.size()));
      ASSERT_FALSE(told.empty());
      EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
      EXPECT_EQ(told.back(), cases.size());
      for (std::size_t i = 0; i < cases.size(); ++i) {
        const CasePaths paths = PathsOf(dir, i, cases.size());
        ASSERT_EQ(ReadFile(paths.answer), AnswerOf(cases[i])) << paths.answer;
        ASSERT_EQ(ReadFile(paths.input), InputOf(cases[i])) << paths.input;
      }
      EXPECT_EQ(dir.Names().size(), 2 * cases.size());
    }
  }
}

// Before its first case a batch removes the temporaries a killed run left: beside the file a
// link among its files names, where that case's temporary was named, and in its folder for the
// others; the link stays and the file it names is replaced.
TEST(BatchWriterTest, ALinkSendsItsCasesSweepBesideTheFileItNames) {
  ScratchDir dir;
  const std::vector<BoardInput> cases = {{3, 2, 5000}, {3, 4, 5000}};
  const CasePaths first = PathsOf(dir, 0, cases.size()), second = PathsOf(dir, 1, cases.size());
  std::filesystem::create_directory(dir / "t");
  WriteFile(dir / "t/real.in", "old");
  std::filesystem::create_symlink("t/real.in", first.input);
  const std::filesystem::path answer(second.answer);
  const std::string besideTarget = dir / "t/.real.in.AbCdEfGhIj12";
  const std::string inFolder =
      (answer.parent_path() / ("." + answer.filename().string() + ".AbCdEfGhIj12")).string();
  WriteFile(besideTarget, "left by a killed run");
  WriteFile(inFolder, "left by a killed run");
  std::ostringstream out;
  WriteBatch(cases, Layout::Plain, dir.Path().string(), LineEnd::CrLf, out, RealFileSystem(), {});
  EXPECT_FALSE(std::filesystem::exists(besideTarget));
  EXPECT_FALSE(std::filesystem::exists(inFolder));
  EXPECT_TRUE(std::filesystem::is_symlink(first.input));
  EXPECT_EQ(ReadFile(dir / "t/real.in"), InputOf(cases[0]));
  EXPECT_EQ(ReadFile(second.answer), AnswerOf(cases[1]));
}

// A step that fails for one file of one case, and whether that file is the case's input.
struct Fault {
  FileStep step;
  bool input;
  bool onlyOverOldFiles;  // the step is taken only when a file is replaced
  const char* name;
};

// Every step of writing a file and putting it in place, for either file of a case.
constexpr Fault kFaults[] = {
    {FileStep::Create, false, false, "creating the answer"},
    {FileStep::SetPermissions, false, true, "keeping the answer's permissions"},
    {FileStep::Write, false, false, "writing the answer"},
    {FileStep::Link, false, false, "naming the answer"},
    {FileStep::Close, false, false, "closing the answer"},
    {FileStep::Rename, false, true, "renaming the answer over the old one"},
    {FileStep::Create, true, false, "creating the input"},
    {FileStep::Write, true, false, "writing the input"},
    {FileStep::Link, true, false, "naming the input"},
    {FileStep::Rename, true, true, "renaming the input over the old one"},
};

// On a file error every case before the failing one is in place and listed, and the failing one
// is as it was: missing, or holding its old bytes, its answer too when its input could not be
// put in place after it, since the pair changes together. A later case, which another thread
// may have put in place, is whole and listed after the error, or as it was: never a mixed pair.
TEST(BatchWriterTest, FileErrorLeavesEarlierCasesInPlaceAndLaterOnesAsTheyWere) {
  const std::vector<BoardInput> cases = TwelveCases();
  for (const Fault& fault : kFaults) {
    for (const bool oldFiles : {false, true}) {
      for (const bool unnamedFiles : {true, false}) {
        if (fault.step == FileStep::Link && !unnamedFiles) continue;  // named from the start
        if (fault.onlyOverOldFiles && !oldFiles) continue;
        for (const std::size_t failing : {std::size_t{0}, std::size_t{5}, cases.size() - 1}) {
          for (const unsigned writers : {1u, 3u, 8u}) {
            SCOPED_TRACE(std::string(fault.name) + (oldFiles ? ", over old files" : "") +
                         (unnamedFiles ? "" : ", named temporaries") + ", case " +
                         std::to_string(failing + 1) + ", writers " + std::to_string(writers));
            ScratchDir dir;
            std::set<std::string> names;
            const auto oldBytes = [&](std::size_t i, bool input) {
              return oldFiles ? "old " + std::to_string(i) + (input ? " in" : " out")
                              : std::string("<missing>");
            };
            for (std::size_t i = 0; i < cases.size(); ++i) {
              const CasePaths paths = PathsOf(dir, i, cases.size());
              if (oldFiles) {
                WriteFile(paths.answer, oldBytes(i, false));
                WriteFile(paths.input, oldBytes(i, true));
              }
            }
            const CasePaths failingPaths = PathsOf(dir, failing, cases.size());
            const std::string failingFile = fault.input ? failingPaths.input : failingPaths.answer;
            PathFaultFileSystem fs(fault.step, ENOSPC, failingFile, unnamedFiles);
            std::ostringstream out;
            std::string later;  // the lines of the later cases in place
            try {
              WriteBatch(cases, Layout::Plain, dir.Path().string(), LineEnd::CrLf, out, fs,
                         {4, writers});
              ADD_FAILURE() << "no error";
            } catch (const EInOutError& e) {
              EXPECT_EQ(e.File(), failingFile);
              EXPECT_EQ(e.Code(), ENOSPC);
              if (const auto* failed = dynamic_cast<const EBatchFailed*>(&e)) {
                later = failed->LaterLines();
              }
            }
            EXPECT_TRUE(fs.Fired());
            EXPECT_EQ(out.str(), LinesOf(cases, failing));
            std::string listedLater;
            for (std::size_t i = 0; i < cases.size(); ++i) {
              const CasePaths paths = PathsOf(dir, i, cases.size());
              const bool placedLater = i > failing && ReadFile(paths.input) == InputOf(cases[i]);
              const bool placed = i < failing || placedLater;
              if (placedLater) {
                listedLater += LinesOf(cases, i + 1).substr(LinesOf(cases, i).size());
              }
              EXPECT_EQ(ReadFile(paths.answer), placed ? AnswerOf(cases[i]) : oldBytes(i, false))
                  << paths.answer;
              EXPECT_EQ(ReadFile(paths.input), placed ? InputOf(cases[i]) : oldBytes(i, true))
                  << paths.input;
              for (const std::string& path : {paths.answer, paths.input}) {
                if (ReadFile(path) != "<missing>") {
                  names.insert(std::filesystem::path(path).filename().string());
                }
              }
            }
            EXPECT_EQ(later, listedLater) << "the later cases in place are not listed after it";
            EXPECT_EQ(dir.Names(), names) << "a temporary file is left";
          }
        }
      }
    }
  }
}

// A stop signal while a case is put in place ends the batch after that case, even where the
// later cases of its run are ready to follow it under the same hold of the lock: every case is
// prepared before the first is named, and the signal comes as it is. The other worker's run
// ends after its first case too, if it had begun it.
TEST(BatchWriterTest, AStopSignalEndsARunOfReadyCasesAfterTheCaseInPlace) {
  class StopAtFirstName final : public FileSystemWrapper {
   public:
    explicit StopAtFirstName(std::size_t files)
        : FileSystemWrapper(RealFileSystem()), files_(files) {}
    int CreateUnnamed(const std::string& file, int& fd) override {
      const int code = FileSystemWrapper::CreateUnnamed(file, fd);
      ++created_;
      return code;
    }
    int LinkUnnamed(int fd, const std::string& path) override {
      if (!stopped_.exchange(true)) {
        while (created_ < files_)
          std::this_thread::yield();
        std::raise(SIGTERM);
      }
      return FileSystemWrapper::LinkUnnamed(fd, path);
    }

   private:
    std::size_t files_;
    std::atomic<std::size_t> created_{0};
    std::atomic<bool> stopped_{false};
  };
  const std::vector<BoardInput> cases = TwelveCases();
  ScratchDir dir;
  const pid_t child = fork();
  if (child == 0) {
    CatchStopSignals();
    StopAtFirstName fs(2 * cases.size());
    std::ostringstream out;
    WriteBatch(cases, Layout::Plain, dir.Path().string(), LineEnd::CrLf, out, fs, {4, 4});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the batch was not stopped: status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  // Twelve cases on four workers: two runs, of eight and four.
  std::set<std::string> names;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CasePaths paths = PathsOf(dir, i, cases.size());
    if (ReadFile(paths.answer) == "<missing>" && ReadFile(paths.input) == "<missing>") continue;
    EXPECT_EQ(ReadFile(paths.answer), AnswerOf(cases[i])) << paths.answer;
    EXPECT_EQ(ReadFile(paths.input), InputOf(cases[i])) << paths.input;
    names.insert(std::filesystem::path(paths.answer).filename());
    names.insert(std::filesystem::path(paths.input).filename());
  }
  EXPECT_EQ(dir.Names(), names) << "a temporary file is left";
  EXPECT_GE(names.size(), 2u);
  EXPECT_LE(names.size(), 4u) << "a run went on past the stop signal";
}

}  // namespace
}  // namespace quembly
