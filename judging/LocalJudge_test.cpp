#include "judging/LocalJudge.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// The 2 by 3 board under 5000, whose right answers the test's programs print or miss.
const BoardInput kSmall{3, 2, 5000};

class LocalJudgeTest : public testing::Test {
 protected:
  // A shell program of the test's own at `name` under the scratch folder.
  JudgedProgram Program(const std::string& name, const std::string& body) {
    const std::filesystem::path path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
    return {path.string(), {path.string()}, ExpectedVerdict(path.string())};
  }

  RunLimits LimitsOf(double cpuSeconds, double wallSeconds) const {
    RunLimits limits = Limits();
    limits.cpuSeconds = cpuSeconds;
    limits.wallSeconds = wallSeconds;
    return limits;
  }
  RunLimits Limits() const {
    RunLimits limits = JudgeLimits(0.3, 100);
    limits.outputBytes = 4096;
    return limits;
  }

  ScratchDir dir;
};

// Each verdict from a small program that earns it, with the words that say why. The wall clock
// is far off but where it is the limit met, so that a busy machine changes no verdict.
TEST_F(LocalJudgeTest, EachVerdictFromAProgramThatEarnsIt) {
  const struct {
    const char* name;
    const char* body;
    Verdict verdict;
    const char* why;
    double wallSeconds = 30;
    double cpuSeconds = 0.3;
  } cases[] = {
      {"right", "printf '1 1 2\\n1 2 2\\n'", Verdict::AC, ""},
      {"mirrored", "printf '2 1 1\\n2 2 1\\n'", Verdict::AC, ""},
      {"one piece", "printf '1 1 1\\n1 1 1\\n'", Verdict::WA, "1 piece where 2 were possible"},
      {"short", "printf '1 1 2\\n'", Verdict::WA, "1 row, 2 expected"},
      {"busy", "while :; do :; done", Verdict::TLE, ""},
      {"asleep", "sleep 30", Verdict::TLE, "killed at the wall-clock limit", 0.5},
      {"exit", "echo 'no board here' >&2; exit 3", Verdict::RTE, "exit 3: no board here"},
      {"crash", "kill -SEGV $$", Verdict::RTE, "SIGSEGV"},
      {"greedy", "x=$(head -c 150000000 /dev/zero | tr '\\000' a); echo ${#x}", Verdict::MLE, "",
       30, 10},
      {"chatty", "yes", Verdict::OLE, "more than 1 MB of output"},
  };
  const ScratchFolder scratch;
  for (const auto& c : cases) {
    const CaseResult result = JudgeCase(Program(c.name, c.body), kSmall, scratch.Path(), 1,
                                        LimitsOf(c.cpuSeconds, c.wallSeconds));
    EXPECT_EQ(VerdictName(result.verdict), std::string(VerdictName(c.verdict))) << c.name;
    EXPECT_EQ(result.why, c.why) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));  // each run's folder is gone
}

// A program's folder says what it must get; the exit tells whether every program got it.
TEST_F(LocalJudgeTest, ExpectedVerdictsByFolder) {
  EXPECT_EQ(ExpectedVerdict("p/submissions/accepted/a.cpp"), Verdict::AC);
  EXPECT_EQ(ExpectedVerdict("p/submissions/wrong_answer/x/b.py"), Verdict::WA);
  EXPECT_EQ(ExpectedVerdict("time_limit_exceeded/c"), Verdict::TLE);
  EXPECT_EQ(ExpectedVerdict("run_time_error/d"), Verdict::RTE);
  EXPECT_EQ(ExpectedVerdict("elsewhere/wrong_answer.cpp"), Verdict::AC);

  const std::vector<BoardInput> cases = {kSmall, kSmall};
  const JudgedProgram right = Program("accepted/right", "printf '1 1 2\\n1 2 2\\n'");
  const JudgedProgram wrong = Program("wrong_answer/wrong", "printf '1 1 1\\n1 1 1\\n'");
  const JudgedProgram crash = Program("run_time_error/crash", "exit 1");
  std::ostringstream out;
  std::vector<std::size_t> told;
  EXPECT_TRUE(JudgePrograms({right, wrong, crash}, cases, Limits(), 3, out, [&](std::size_t done) {
    told.push_back(done);
  })) << out.str();
  EXPECT_EQ(told, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6}));  // every run, in order
  EXPECT_NE(out.str().find("01  2 3 5000  WA  "), std::string::npos) << out.str();

  const JudgedProgram wronglyAccepted = Program("accepted/wrong", "printf '1 1 1\\n1 1 1\\n'");
  const JudgedProgram rightButWrongFolder =
      Program("wrong_answer/right", "printf '1 1 2\\n1 2 2\\n'");
  for (const JudgedProgram& program : {wronglyAccepted, rightButWrongFolder}) {
    std::ostringstream said;
    EXPECT_FALSE(JudgePrograms({program}, cases, Limits(), 2, said)) << said.str();
    EXPECT_NE(said.str().find("not got"), std::string::npos) << said.str();
  }
}

}  // namespace
}  // namespace quembly
