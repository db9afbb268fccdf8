/*
 * Runs real programs, mostly through the shell found on PATH, to check the statuses, the working
 * folder and the lookup.
 */
#include "platform/RunProgram.h"

#include <gtest/gtest.h>

#include "testing/ScratchDir.h"

namespace quembly {
namespace {

TEST(RunProgramTest, GivesTheExitStatusOrWhyNot) {
  const std::string shell = FindOnPath("sh");
  ASSERT_FALSE(shell.empty());
  // The shell kills itself through $$, its own process number, which gives 137; the last two rows
  // start nothing.
  const struct {
    std::vector<std::string> argv;
    int status;
  } cases[] = {
      {{shell, "-c", "exit 0"}, 0},
      {{shell, "-c", "exit 3"}, 3},
      {{shell, "-c", "kill -9 $$"}, 128 + 9},
      {{"/no/such/program"}, 127},
      {{}, 127},
  };
  for (const auto& c : cases) {
    // An empty argv has no back() to print.
    EXPECT_EQ(RunAndWait(c.argv), c.status) << (c.argv.empty() ? "" : c.argv.back());
  }
}

// In the folder given: where it holds the file, and a folder that is not there starts nothing.
TEST(RunProgramTest, RunsInTheFolderGiven) {
  ScratchDir dir;
  // The shell tests a relative name, so it succeeds only from inside this folder.
  WriteFile(dir / "marker", "");
  const std::string shell = FindOnPath("sh");
  EXPECT_EQ(RunAndWait({shell, "-c", "test -f marker"}, dir.Path().string()), 0);
  EXPECT_EQ(RunAndWait({shell, "-c", "test -f marker"}, (dir / "missing")), 127);
}

TEST(RunProgramTest, FindsOnlyExecutablesOnThePath) {
  EXPECT_EQ(FindOnPath("no-such-program-anywhere"), "");
  EXPECT_EQ(FindOnPath(""), "");
  EXPECT_EQ(FindOnPath("/bin/sh"), "/bin/sh");
  // The file exists but is not executable, so existence alone is not enough.
  EXPECT_EQ(FindOnPath("/etc/passwd"), "");
}

}  // namespace
}  // namespace quembly
