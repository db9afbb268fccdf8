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
#include <utility>

#include "platform/InOutError.h"
#include "platform/RunProgram.h"

extern char** environ;

namespace quembly {
namespace {

constexpr std::size_t kErrorHead = 4096;
// How often a run looks at `stop` while the program neither writes nor ends.
constexpr int kStopLookMs = 20;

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

namespace {

// A descriptor closed when the value ends.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int Get() const { return fd_; }
  [[nodiscard]] bool Open() const { return fd_ >= 0; }
  void Close() { Reset(-1); }
  // Closes the descriptor held, if any, and holds `fd`.
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  // Hands the descriptor over, no longer closed here.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// The input as a file in memory, read from its start: no file of the disk to make or remove.
int InputFile(std::string_view input) {
  Descriptor in(memfd_create("input", MFD_CLOEXEC));
  if (!in.Open()) throw EInOutError("the program's input", errno);
  if (write(in.Get(), input.data(), input.size()) != static_cast<ssize_t>(input.size()) ||
      lseek(in.Get(), 0, SEEK_SET) != 0) {
    throw EInOutError("the program's input", errno != 0 ? errno : EIO);
  }
  return in.Release();
}

// A pipe: the end this process reads, the end the program writes.
struct Pipe {
  Descriptor read, write;
};
void MakePipe(Pipe& pipe) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw EInOutError("a pipe", errno);
  pipe.read.Reset(ends[0]);
  pipe.write.Reset(ends[1]);
}

// Spawns `args` in `folder` in a process group of its own, its standard streams `in`, `out` and
// `err`, the signals a stop or a closed pipe sends at their defaults: its number, or the errno.
// Spawned, not forked: a fork would copy this process's page tables for every run.
int Spawn(char* const* args, const std::string& folder, int in, int out, int err, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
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
  const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return spawned;
}

// A program running: its output read as it comes until it ends or a limit ends it, then its
// group killed and every process of it reaped.
class Running {
 public:
  Running(pid_t pid, Pipe& out, Pipe& err, const RunLimits& limits, RunOutcome& outcome)
      : pid_(pid), out_(out.read), err_(err.read), limits_(limits), outcome_(outcome) {
    // Told when the program ends, whether or not it closes its output (a kernel without pidfd
    // tells it by the pipes' ends alone).
    pidfd_.Reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
  }

  // Reads its output until it has ended and its pipes are closed, or until the wall clock, the
  // output limit or `stop` ends it.
  void Watch(const std::function<bool()>& stop) {
    while (out_.Open() || err_.Open() || pidfd_.Open()) {
      const double left = limits_.wallSeconds - Elapsed();
      if (left <= 0) {
        outcome_.wallExceeded = true;
        return KillGroup();
      }
      pollfd watched[3];
      nfds_t count = 0;
      for (const Descriptor* fd : {&out_, &err_, &pidfd_}) {
        if (fd->Open()) watched[count++] = {fd->Get(), POLLIN, 0};
      }
      const int wait = std::min(kStopLookMs, static_cast<int>(left * 1000) + 1);
      if (poll(watched, count, wait) < 0 && errno != EINTR) return KillGroup();
      if (stop && stop()) {
        outcome_.stopped = true;
        return KillGroup();
      }
      for (nfds_t i = 0; i < count; ++i) {
        if (watched[i].revents != 0 && !Take(watched[i].fd)) return KillGroup();
      }
    }
  }

  // Kills what is left of its group, before the program is reaped (until then its number, and
  // so its group's, cannot be another's), then waits for the program and for its orphans,
  // which are this process's now; its status and what it used go into the outcome.
  void Reap() {
    KillGroup();
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    while (waitpid(-pid_, nullptr, 0) > 0 || errno == EINTR) {
    }
    outcome_.wallSeconds = Elapsed();
    outcome_.cpuSeconds =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome_.peakBytes = static_cast<std::size_t>(usage.ru_maxrss) * 1024;
    if (WIFSIGNALED(status)) outcome_.signal = WTERMSIG(status);
    if (WIFEXITED(status)) outcome_.exitCode = WEXITSTATUS(status);
  }

 private:
  void KillGroup() { kill(-pid_, SIGKILL); }

  double Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  }

  // Takes what `fd` has: the program's end (what it started ends with it, and its pipes then
  // reach their ends), or bytes of a stream. False when the output passed its limit.
  bool Take(int fd) {
    if (fd == pidfd_.Get()) {
      pidfd_.Close();
      KillGroup();
      return true;
    }
    Descriptor& stream = fd == out_.Get() ? out_ : err_;
    const ssize_t got = read(fd, buffer_, sizeof buffer_);
    if (got <= 0) {
      stream.Close();
      return true;
    }
    const auto bytes = static_cast<std::size_t>(got);
    if (&stream == &err_) {
      const std::size_t room = kErrorHead - std::min(kErrorHead, outcome_.errorHead.size());
      outcome_.errorHead.append(buffer_, std::min(bytes, room));
      return true;
    }
    if (outcome_.output.size() + bytes > limits_.outputBytes) {
      outcome_.outputExceeded = true;
      return false;
    }
    outcome_.output.append(buffer_, bytes);
    return true;
  }

  const pid_t pid_;
  Descriptor& out_;
  Descriptor& err_;
  Descriptor pidfd_;
  const RunLimits& limits_;
  RunOutcome& outcome_;
  const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
  char buffer_[65536];
};

}  // namespace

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

  Descriptor in(InputFile(input));
  Pipe out, err;
  MakePipe(out);
  MakePipe(err);
  // What the program starts and leaves becomes this process's to reap, not init's: so the run
  // ends only when every process of its group has ended.
  static const bool reaper = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
  static_cast<void>(reaper);
  pid_t pid = 0;
  const int spawned = Spawn(args.data(), folder, in.Get(), out.write.Get(), err.write.Get(), pid);
  in.Close();
  out.write.Close();
  err.write.Close();
  if (spawned != 0) {
    outcome.error = argv[0] + ": " + SystemReason(spawned);
    return outcome;
  }
  SetLimits(pid, limits);
  outcome.started = true;
  Running running(pid, out, err, limits, outcome);
  running.Watch(stop);
  running.Reap();
  return outcome;
}

}  // namespace quembly
