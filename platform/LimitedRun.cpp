#include "platform/LimitedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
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

// The program's limits, set once it runs: CPU time past the limit, at the next whole second,
// ends it by SIGXCPU; the address space a few times the memory limit, so that a runaway program
// cannot take the machine's memory; no core file.
void SetLimits(pid_t pid, const RunLimits& limits) {
  const auto cpu = static_cast<rlim_t>(std::floor(limits.cpuSeconds)) + 1;
  const rlimit cpuLimit{cpu, cpu + 1};
  prlimit(pid, RLIMIT_CPU, &cpuLimit, nullptr);
  const rlim_t space = static_cast<rlim_t>(limits.memoryBytes) * 4 + (rlim_t{256} << 20);
  const rlimit spaceLimit{space, space};
  prlimit(pid, RLIMIT_AS, &spaceLimit, nullptr);
  const rlimit noCore{0, 0};
  prlimit(pid, RLIMIT_CORE, &noCore, nullptr);
}

}  // namespace

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  if (abbreviation == nullptr) return "signal " + std::to_string(signal);
  return std::string("SIG") + abbreviation;
}

RunOutcome RunLimited(const std::vector<std::string>& argv, const std::string& folder,
                      std::string_view input, const RunLimits& limits,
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

  // The input as a file in memory, read from its start: no file of the disk to make or remove.
  const int in = memfd_create("input", MFD_CLOEXEC);
  if (in < 0) throw EInOutError("the program's input", errno);
  if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
      lseek(in, 0, SEEK_SET) != 0) {
    const int code = errno != 0 ? errno : EIO;
    close(in);
    throw EInOutError("the program's input", code);
  }
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    const int code = errno;
    close(in);
    throw EInOutError("a pipe", code);
  }
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    const int code = errno;
    for (int fd : {in, outPipe[0], outPipe[1]})
      close(fd);
    throw EInOutError("a pipe", code);
  }
  // What the program starts and leaves becomes this process's to reap, not init's: so the run
  // ends only when every process of its group has ended.
  static const bool reaper = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  static_cast<void>(reaper);
  // Spawned, not forked: a fork would copy this process's page tables for every run. Its own
  // process group, its standard streams, its folder; the signals a stop or a closed pipe sends
  // at their defaults.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int signal : {SIGPIPE, SIGINT, SIGTERM, SIGXCPU})
    sigaddset(&defaults, signal);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const auto started = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    outcome.error = argv[0] + ": " + SystemReason(spawned);
    return outcome;
  }
  SetLimits(pid, limits);
  outcome.started = true;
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
  outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  outcome.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

}  // namespace quembly
