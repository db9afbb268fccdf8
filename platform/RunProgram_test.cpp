/*
 * Runs real commands through the shell that FindOnPath finds, and looks up names that are present,
 * missing, empty or not executable.
 */
#include "platform/RunProgram.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(RunProgramTest, GivesTheExitStatusOrWhyNot) {
  const std::string shell = FindOnPath("sh");
  ASSERT_FALSE(shell.empty());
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
    // `back()` on the empty `argv` would be undefined, hence the check.
    EXPECT_EQ(RunAndWait(c.argv), c.status) << (c.argv.empty() ? "" : c.argv.back());
  }
}

TEST(RunProgramTest, FindsOnlyExecutablesOnThePath) {
  EXPECT_EQ(FindOnPath("no-such-program-anywhere"), "");
  EXPECT_EQ(FindOnPath(""), "");
  EXPECT_EQ(FindOnPath("/bin/sh"), "/bin/sh");
  // The file exists but has no execute bit, so its path is not given back.
  EXPECT_EQ(FindOnPath("/etc/passwd"), "");
}

}  // namespace
}  // namespace quembly
