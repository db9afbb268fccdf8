/*
 * Runs each case in a forked child, because a stop signal ends the process that takes it, and
 * judges the child from outside by its wait status and the bytes it sent through a pipe. InChild
 * collects both; Say marks how far the work got, so a missing byte shows that the child ended
 * before that line.
 */
#include "batch/StopSignals.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace quembly {
namespace {

// Runs `work` in a child with the stop signals caught; its status and what it wrote.
struct ChildEnd {
  int status;
  std::string written;
};

ChildEnd InChild(const std::function<void(int fd)>& work) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    CatchStopSignals();
    work(pipeFds[1]);
    // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
    // test process.
    _exit(0);
  }
  // While the parent holds a write end itself, the read loop below would never see the end of the
  // pipe.
  close(pipeFds[1]);
  std::string written;
  char c;
  while (read(pipeFds[0], &c, 1) == 1)
    written += c;
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {status, written};
}

void Say(int fd, char c) {
  (void)!write(fd, &c, 1);
}

TEST(StopSignalsTest, ASignalEndsTheProgramAtOnceOrOnceTheCasesInProgressAreDone) {
  const struct {
    const char* what;
    std::function<void(int)> work;
    const char* written;  // what the child got to write before it ended by SIGTERM
  } cases[] = {
      {"no case in progress",
       [](int fd) {
         std::raise(SIGTERM);
         Say(fd, 'x');
       },
       ""},
      {"one case",
       [](int fd) {
         {
           const CaseInProgress writing;
           std::raise(SIGTERM);
           Say(fd, StopRequested() ? 's' : '-');
         }
         Say(fd, 'x');
       },
       "s"},
      {"two cases, the second ends last",
       [](int fd) {
         auto first = std::make_unique<CaseInProgress>();
         {
           const CaseInProgress second;
           std::raise(SIGTERM);
           // The count falls from 2 to 1, so the signal still waits and 'a' is sent; the end of
           // `second` takes it to 0 and ends the child before 'x'.
           first.reset();
           Say(fd, 'a');
         }
         Say(fd, 'x');
       },
       "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ChildEnd end = InChild(c.work);
    ASSERT_TRUE(WIFSIGNALED(end.status)) << "status " << end.status;
    EXPECT_EQ(WTERMSIG(end.status), SIGTERM);
    EXPECT_EQ(end.written, c.written);
  }
}

TEST(StopSignalsTest, WithoutASignalTheProgramGoesOn) {
  const ChildEnd end = InChild([](int fd) {
    { const CaseInProgress writing; }
    EndIfStopRequested();
    Say(fd, 'x');
  });
  EXPECT_TRUE(WIFEXITED(end.status));
  EXPECT_EQ(end.written, "x");
}

}  // namespace
}  // namespace quembly
