#include "platform/LimitedRun.h"

#include <signal.h>

#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "testing/ScratchDir.h"

namespace quembly {
namespace {

class LimitedRunTest : public testing::Test {
 protected:
  LimitedRunTest() { std::ofstream("2 3\n5000\n") << "2 3\n5000\n"; }

  RunOutcome Shell(const std::string& script, const RunLimits& limits = {}) {
    return RunLimited({"sh", "-c", script}, dir.Path().string(), "2 3\n5000\n", limits);
  }

  ScratchDir dir;
};

// How each way of ending comes back: an exit status, a signal, its words and its output.
TEST_F(LimitedRunTest, ExitsSignalsAndStreams) {
  RunOutcome r = Shell("read n m; read k; echo $m $n $k; echo oops >&2; pwd > where");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.output, "3 2 5000\n");
  EXPECT_EQ(r.errorHead, "oops\n");
  std::ifstream where(dir / "where");
  std::string folder;
  std::getline(where, folder);
  EXPECT_EQ(folder, dir.Path().string());  // run in the folder it was given

  r = Shell("exit 3");
  EXPECT_EQ(r.exitCode, 3);
  r = Shell("kill -SEGV $$");
  EXPECT_EQ(r.signal, SIGSEGV);
  EXPECT_EQ(SignalName(r.signal), "SIGSEGV");

  r = RunLimited({"no-such-program-of-quembly"}, dir.Path().string(), "2 3\n5000\n", {});
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, "no-such-program-of-quembly: no such program");
}

// Each limit ends the run: CPU time, the wall clock, output, and memory is measured.
TEST_F(LimitedRunTest, EachLimitEndsOrMarksTheRun) {
  RunLimits cpu;
  cpu.cpuSeconds = 0.2;
  cpu.wallSeconds = 30;
  RunOutcome r = Shell("while :; do :; done", cpu);
  EXPECT_TRUE(r.signal == SIGXCPU || r.signal == SIGKILL) << r.signal;
  EXPECT_GT(r.cpuSeconds, 0.2);
  EXPECT_FALSE(r.wallExceeded);

  RunLimits wall;
  wall.wallSeconds = 0.3;
  r = Shell("sleep 30", wall);
  EXPECT_TRUE(r.wallExceeded);
  EXPECT_EQ(r.signal, SIGKILL);

  RunLimits output;
  output.outputBytes = 1000;
  r = Shell("yes", output);
  EXPECT_TRUE(r.outputExceeded);
  EXPECT_LE(r.output.size(), 1000u);

  // Time enough for the shell to build its 50 MB text on a loaded machine (under the
  // sanitizers with every core busy it took past the default second): only memory is asked.
  RunLimits memory;
  memory.memoryBytes = std::size_t{16} << 20;
  memory.cpuSeconds = 30;
  memory.wallSeconds = 60;
  r = Shell("x=$(head -c 50000000 /dev/zero | tr '\\000' a); echo ${#x}", memory);
  EXPECT_EQ(r.output, "50000000\n");
  EXPECT_GT(r.peakBytes, memory.memoryBytes);
}

// Nothing is left behind: a program's own children end with it, even those that keep its output
// open, and a stop ends the run at once.
TEST_F(LimitedRunTest, TheWholeGroupEndsWithTheRun) {
  RunLimits limits;
  limits.wallSeconds = 30;
  const RunOutcome r = Shell("sleep 60 & echo $!", limits);
  ASSERT_TRUE(r.started);
  EXPECT_FALSE(r.wallExceeded);  // ended with the shell, not at the limit
  const pid_t child = std::stoi(r.output);
  EXPECT_NE(kill(child, 0), 0) << "the child is still there";  // ended and reaped

  bool asked = false;
  const RunOutcome stopped =
      RunLimited({"sh", "-c", "sleep 60"}, dir.Path().string(), "2 3\n5000\n", limits,
                 [&] { return std::exchange(asked, true); });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_LT(stopped.wallSeconds, 10);
}

}  // namespace
}  // namespace quembly
