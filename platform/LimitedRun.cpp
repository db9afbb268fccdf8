#include "platform/LimitedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/InOutError.h"
#include "platform/RunProgram.h"

extern char** environ;

namespace quembly {
namespace {

constexpr std::size_t kErrorHead = 4096;
// How often a run looks at `stop` while the program neither writes nor ends.
constexpr int kStopLookMs = 20;

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// The child's side, between fork and exec: only calls that are safe after a fork in a process
// of many threads. Writes its errno to `report` when the exec fails.
[[noreturn]] void StartChild(char* const* args, const char* folder, const char* input,
                             const RunLimits& limits, int out, int err, int report) {
  setpgid(0, 0);
  const int in = open(input, O_RDONLY);
  if (in < 0 || chdir(folder) != 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
      dup2(err, STDERR_FILENO) < 0) {
    const int code = errno;
    (void)!write(report, &code, sizeof code);
    _exit(127);
  }
  // CPU time past the limit, at the next whole second, ends it by SIGXCPU; the address space a
  // few times the memory limit, so that a runaway program cannot take the machine's memory.
  const auto cpu = static_cast<rlim_t>(std::floor(limits.cpuSeconds)) + 1;
  const rlimit cpuLimit{cpu, cpu + 1};
  setrlimit(RLIMIT_CPU, &cpuLimit);
  const rlim_t space = static_cast<rlim_t>(limits.memoryBytes) * 4 + (rlim_t{256} << 20);
  const rlimit spaceLimit{space, space};
  setrlimit(RLIMIT_AS, &spaceLimit);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  signal(SIGPIPE, SIG_DFL);
  execve(args[0], args, environ);
  const int code = errno;
  (void)!write(report, &code, sizeof code);
  _exit(127);
}

}  // namespace

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  if (abbreviation == nullptr) return "signal " + std::to_string(signal);
  return std::string("SIG") + abbreviation;
}

RunOutcome RunLimited(const std::vector<std::string>& argv, const std::string& folder,
                      const std::string& input, const RunLimits& limits,
                      const std::function<bool()>& stop) {
  RunOutcome outcome;
  const std::string path = argv.empty() ? "" : FindOnPath(argv[0]);
  if (path.empty()) {
    outcome.error = argv.empty() ? "no program" : argv[0] + ": no such program";
    return outcome;
  }
  std::vector<char*> args;
  args.push_back(const_cast<char*>(path.c_str()));
  for (std::size_t i = 1; i < argv.size(); ++i)
    args.push_back(const_cast<char*>(argv[i].c_str()));
  args.push_back(nullptr);

  int outPipe[2], errPipe[2], reportPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) throw EInOutError("a pipe", errno);
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    const int code = errno;
    close(outPipe[0]);
    close(outPipe[1]);
    throw EInOutError("a pipe", code);
  }
  if (pipe2(reportPipe, O_CLOEXEC) != 0) {
    const int code = errno;
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      close(fd);
    throw EInOutError("a pipe", code);
  }
  // What the program starts and leaves becomes this process's to reap, not init's: so the run
  // ends only when every process of its group has ended.
  static const bool reaper = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  static_cast<void>(reaper);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    StartChild(args.data(), folder.c_str(), input.c_str(), limits, outPipe[1], errPipe[1],
               reportPipe[1]);
  }
  const int forkError = errno;
  close(outPipe[1]);
  close(errPipe[1]);
  close(reportPipe[1]);
  if (pid < 0) {
    for (int fd : {outPipe[0], errPipe[0], reportPipe[0]})
      close(fd);
    throw EInOutError("a new process", forkError);
  }
  setpgid(pid, pid);  // as the child does, whichever comes first
  int out = outPipe[0], err = errPipe[0];
  // Told when the program ends, whether or not it closes its output (a kernel without pidfd
  // tells it by the pipes' ends alone).
  int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));

  const auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  const auto killGroup = [&] { kill(-pid, SIGKILL); };
  bool ended = false;
  char buffer[65536];
  while (!ended) {
    pollfd watched[3];
    nfds_t count = 0;
    for (int fd : {out, err, pidfd}) {
      if (fd >= 0) watched[count++] = {fd, POLLIN, 0};
    }
    const double left = limits.wallSeconds - elapsed();
    if (left <= 0) {
      outcome.wallExceeded = true;
      killGroup();
      break;
    }
    const int wait = std::min(kStopLookMs, static_cast<int>(left * 1000) + 1);
    if (poll(watched, count, wait) < 0 && errno != EINTR) {
      killGroup();
      break;
    }
    if (stop && stop()) {
      outcome.stopped = true;
      killGroup();
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      if (watched[i].fd == pidfd) {
        // It has ended: what it started ends with it, and its pipes then reach their ends.
        CloseIfOpen(pidfd);
        killGroup();
        continue;
      }
      const ssize_t got = read(watched[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        if (watched[i].fd == out) CloseIfOpen(out);
        if (watched[i].fd == err) CloseIfOpen(err);
        continue;
      }
      const auto bytes = static_cast<std::size_t>(got);
      if (watched[i].fd == out) {
        if (outcome.output.size() + bytes > limits.outputBytes) {
          outcome.outputExceeded = true;
          killGroup();
          ended = true;
          break;
        }
        outcome.output.append(buffer, bytes);
      } else if (outcome.errorHead.size() < kErrorHead) {
        outcome.errorHead.append(buffer, std::min(bytes, kErrorHead - outcome.errorHead.size()));
      }
    }
    if (out < 0 && err < 0 && pidfd < 0) ended = true;
  }
  // The program has ended, or is being killed. What is left of its group is killed before the
  // program is reaped: until then its number, and so its group's, cannot be another's.
  killGroup();
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Its children, orphaned and killed with it, are this process's now: each is waited for.
  while (waitpid(-pid, nullptr, 0) > 0 || errno == EINTR) {
  }
  outcome.wallSeconds = elapsed();
  for (int fd : {out, err, pidfd}) {
    if (fd >= 0) close(fd);
  }
  int code = 0;
  const bool execFailed = read(reportPipe[0], &code, sizeof code) == sizeof code;
  close(reportPipe[0]);
  if (execFailed) {
    outcome.error = argv[0] + ": " + SystemReason(code);
    return outcome;
  }
  outcome.started = true;
  outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  outcome.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace quembly
