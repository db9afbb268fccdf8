// Every board with k 5000 and a sample of other limits, made in every way a judge system may
// make it: the plain batch, the kattis layout, --solve on LF and on CR LF input, and the one-file
// solution compiled alone. All must give the plain batch's bytes with CR taken out, the
// validator must accept every input, with either line end, and the checker every answer.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "cli/QuemblyGen.h"
#include "judge/AnswerCheck.h"
#include "judge/ValidateInput.h"
#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "testfiles/TestFileFormat.h"
#include "testing/AnswerHash.h"
#include "testing/BoardText.h"
#include "testing/Sanitized.h"
#include "testing/ScratchDir.h"

extern char** environ;

namespace quembly {
namespace {

namespace fs = std::filesystem;

struct Case {
  int n, m, k;
};

std::string WithoutCr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

int Gen(std::vector<std::string> args, const std::string& input, std::string& out) {
  std::istringstream in(input);
  std::ostringstream outStream, err;
  const int status = QuemblyGenMain(args, in, outStream, err);
  out = outStream.str();
  if (status != 0) ADD_FAILURE() << err.str();
  return status;
}

// Runs `program` with `input` on its standard input; its standard output, or "<failed>".
std::string RunProcess(const std::string& program, const std::string& input) {
  int toChild[2], fromChild[2];
  // Close-on-exec, so that a child spawned by another thread holds no end of these pipes.
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return "<failed>";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
    posix_spawn_file_actions_addclose(&actions, fd);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  std::string out;
  if (spawned == 0) {
    // A case's input is far smaller than a pipe's buffer, so writing it cannot block.
    if (write(toChild[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
      out = "<failed>";
    }
  }
  close(toChild[1]);
  char buffer[65536];
  ssize_t got;
  while ((got = read(fromChild[0], buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(got));
  close(fromChild[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return "<failed>";
  }
  return out;
}

class JudgeConformanceTest : public testing::Test {
 protected:
  // The solution as a setter gets it: printed by --emit-solution into an empty folder and
  // compiled there with exactly the command its header gives.
  static void SetUpTestSuite() {
    folder_ = new ScratchDir;
    std::string source;
    ASSERT_EQ(Gen({"--emit-solution"}, "", source), 0);
    WriteFile(*folder_ / "quembly-solution.cpp", source);
    const std::string command = "cd '" + folder_->Path().string() +
                                "' && g++ -std=c++17 -O2 -Wall -Wextra quembly-solution.cpp "
                                "> ../" +
                                folder_->Path().filename().string() + ".log 2>&1";
    compileStatus_ = std::system(command.c_str());
    compileLog_ = ReadFile(folder_->Path().string() + ".log");
    fs::remove(folder_->Path().string() + ".log");
  }
  static void TearDownTestSuite() { delete folder_; }

  static ScratchDir* folder_;
  static int compileStatus_;
  static std::string compileLog_;
};

ScratchDir* JudgeConformanceTest::folder_ = nullptr;
int JudgeConformanceTest::compileStatus_ = -1;
std::string JudgeConformanceTest::compileLog_;

TEST_F(JudgeConformanceTest, SolutionCompilesAloneWithoutAWarning) {
  EXPECT_EQ(compileStatus_, 0);
  EXPECT_EQ(compileLog_, "");
  EXPECT_EQ(folder_->Names(), (std::set<std::string>{"a.out", "quembly-solution.cpp"}));
}

// The limits of the proof of the answer rules on one board of count F: 0, -1, both ends of 32
// bits, and every k from 1 to F + 1; under the sanitizer, the small ones and the last below F.
std::vector<std::int32_t> ProofLimits(std::int32_t F) {
  std::vector<std::int32_t> limits = {0, -1, INT32_MIN, INT32_MAX};
  for (std::int32_t k = 1; k <= F + 1; ++k) {
    if (!kSanitized || k <= 16 || k >= F - 8) limits.push_back(k);
  }
  return limits;
}

// The one-file solution's own SolveCase, compiled alone with a start that answers every board
// under every limit of the proof in CR LF, as the window writes qb.out, and prints one hash a
// board (testing/AnswerHash.h, which its compile line includes): "n m hash".
constexpr const char* kEveryCaseMain = R"cpp(
#include <atomic>
#include <climits>
#include <cstdio>
#include <thread>
#include <vector>

  int main() {
    std::vector<unsigned long long> hashes(101 * 101);
    std::atomic<int> next{2};
    auto work = [&] {
      for (int n = next++; n <= 100; n = next++) {
        for (int m = 3; m <= 100; ++m) {
          quembly::BuildPartition(m, n, INT_MAX);
          const int F = quembly::LargestPiece(quembly::PieceGrid, m, n);
          std::vector<int> limits = {0, -1, INT_MIN, INT_MAX};
          for (int k = 1; k <= F + 1; ++k)
            if (!SANITIZED || k <= 16 || k >= F - 8) limits.push_back(k);
          unsigned long long hash = quembly::kHashStart;
          for (int k : limits)
            hash = quembly::Hashed(hash, quembly::SolveCase({m, n, k}, quembly::LineEnd::CrLf));
          hashes[n * 101 + m] = hash;
        }
      }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i)
      threads.emplace_back(work);
    for (auto& thread : threads)
      thread.join();
    for (int n = 2; n <= 100; ++n)
      for (int m = 3; m <= 100; ++m)
        std::printf("%d %d %llu\n", n, m, hashes[n * 101 + m]);
  }
)cpp";

// The one-file solution gives the bytes of the window's qb.out for every board under every
// limit of the proof of the answer rules, mended boards and all.
TEST_F(JudgeConformanceTest, TheOneFileSolutionGivesTheWindowsAnswerForEveryCaseOfTheProof) {
  ASSERT_EQ(compileStatus_, 0) << compileLog_;
  // The solution is included by a line made here, so that no include of this file names it.
  WriteFile(*folder_ / "every_case.cpp", std::string("#define main QuemblySolutionMain\n#") +
                                             "include \"quembly-solution.cpp\"\n#undef main\n" +
                                             kEveryCaseMain);
  const std::string command =
      "cd '" + folder_->Path().string() +
      "' && g++ -std=c++17 -O2 -pthread -DSANITIZED=" + (kSanitized ? "1" : "0") +
      " -include '" QUEMBLY_SOURCE_DIR "/testing/AnswerHash.h' -o every_case every_case.cpp";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string solved = RunProcess((folder_->Path() / "every_case").string(), "");
  fs::remove(folder_->Path() / "every_case");
  fs::remove(folder_->Path() / "every_case.cpp");

  // The same in this process, as the window writes its files.
  std::vector<std::string> lines(101 * 101);
  std::atomic<int> next{2};
  const auto work = [&] {
    for (int n = next++; n <= GridSize; n = next++) {
      for (int m = 3; m <= GridSize; ++m) {
        BuildPartition(m, n, INT32_MAX);
        std::uint64_t hash = kHashStart;
        for (const std::int32_t k : ProofLimits(LargestPiece(PieceGrid, m, n))) {
          BuildPartition(m, n, k);
          hash = Hashed(hash, FormatAnswer(PieceGrid, m, n, LineEnd::CrLf));
        }
        lines[static_cast<std::size_t>(n * 101 + m)] =
            std::to_string(n) + " " + std::to_string(m) + " " + std::to_string(hash) + "\n";
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
    threads.emplace_back(work);
  for (std::thread& thread : threads)
    thread.join();
  std::string expected;
  for (const std::string& line : lines)
    expected += line;
  EXPECT_EQ(solved, expected);
}

// The sample of limits for one board: 1, 2, F - 1, F, F + 1, 0, -1, one drawn at random, and
// one from 10 to 15, where a limit cuts the 5x9 corner short and the board is mended.
std::vector<int> LimitsFor(int n, int m, std::mt19937& random) {
  const int full = FullPieceCount(n, m);
  return {1,
          2,
          full - 1,
          full,
          full + 1,
          0,
          -1,
          std::uniform_int_distribution<int>(-10, full + 10)(random),
          10 + (n + m) % 6};
}

TEST_F(JudgeConformanceTest, EveryBoardInEveryWayGivesThePlainBatchWithoutCr) {
  ASSERT_EQ(compileStatus_, 0) << compileLog_;
  const std::string solution = (folder_->Path() / "a.out").string();
  std::mt19937 random(20261222);
  std::vector<std::vector<Case>> rounds(9);  // one round for each place in the sample
  for (int n = 2; n <= GridSize; ++n) {
    for (int m = 3; m <= GridSize; ++m) {
      rounds[0].push_back({n, m, 5000});
      const std::vector<int> limits = LimitsFor(n, m, random);
      for (std::size_t i = 1; i < rounds.size(); ++i)
        rounds[i].push_back({n, m, limits[i]});
    }
  }

  const fs::path parent = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
  std::size_t checked = 0;
  for (const std::vector<Case>& cases : rounds) {
    ScratchDir plain(parent), kattis(parent);
    std::string list, ignored;
    for (const Case& c : cases)
      list += std::to_string(c.n) + " " + std::to_string(c.m) + " " + std::to_string(c.k) + "\n";
    ASSERT_EQ(Gen({"--batch", "-", "--dir", plain.Path().string()}, list, ignored), 0);
    ASSERT_EQ(
        Gen({"--batch", "-", "--dir", kattis.Path().string(), "--layout", "kattis"}, list, ignored),
        0);

    std::vector<std::string> answers(cases.size()), inputs(cases.size());
    std::vector<std::string> problems;
    auto problem = [&](std::size_t i, const std::string& what) {
      if (problems.size() < 10) {
        problems.push_back("n " + std::to_string(cases[i].n) + ", m " + std::to_string(cases[i].m) +
                           ", k " + std::to_string(cases[i].k) + ": " + what);
      }
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string number =
          std::string(4 - std::to_string(i + 1).size(), '0') + std::to_string(i + 1);
      const std::string plainIn = ReadFile(plain / ("qb." + number + ".in"));
      answers[i] = WithoutCr(ReadFile(plain / ("qb." + number + ".out")));
      inputs[i] = WithoutCr(plainIn);
      if (ReadFile(kattis / ("data/secret/" + number + ".ans")) != answers[i]) {
        problem(i, "kattis answer");
      }
      if (ReadFile(kattis / ("data/secret/" + number + ".in")) != inputs[i]) {
        problem(i, "kattis input");
      }
      if (ValidateInput(inputs[i]) || ValidateInput(plainIn, InputLineEnds::LfOrCrLf)) {
        problem(i, "refused by --validate");
      }
      // The rules of every judge's checker, which the one-file checkers are made of.
      const std::string why =
          CheckAnswer(cases[i].n, cases[i].m, PiecesOfAnswer(answers[i]), answers[i]);
      if (!why.empty()) problem(i, "refused by the checker: " + why);
      std::string solved;
      if (Gen({"--solve"}, inputs[i], solved) != 0 || solved != answers[i]) {
        problem(i, "--solve on LF input");
      }
      if (Gen({"--solve"}, plainIn, solved) != 0 || solved != answers[i]) {
        problem(i, "--solve on CR LF input");
      }
    }

    // The compiled solution as a process per case, on several threads.
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t) {
      workers.emplace_back([&] {
        for (std::size_t i = next++; i < cases.size(); i = next++) {
          if (RunProcess(solution, inputs[i]) != answers[i]) {
            std::lock_guard<std::mutex> guard(lock);
            problem(i, "the one-file solution");
          }
        }
      });
    }
    for (std::thread& worker : workers)
      worker.join();
    checked += cases.size();
    ASSERT_TRUE(problems.empty()) << testing::PrintToString(problems);
  }
  EXPECT_EQ(checked, 9u * 99 * 98);
}

}  // namespace
}  // namespace quembly
