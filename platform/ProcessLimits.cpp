/*
 * Both functions ask the kernel and fall back to a usable number, so callers get no error.
 */
#include "platform/ProcessLimits.h"

#include <dirent.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>

namespace quembly {

unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // The call fails where the kernel's mask is larger than cpu_set_t.
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t OpenFilesLeft(std::size_t unlimited) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return unlimited;
  // The files open now, counted in /proc/self/fd (the count includes the listing's own).
  std::size_t open = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (readdir(fds) != nullptr)
      ++open;
    closedir(fds);
    open = open > 2 ? open - 2 : 0;  // "." and ".."
  }
  const auto soft = static_cast<std::size_t>(limit.rlim_cur);
  // Compared before subtracting, since unsigned values would wrap: 1024 with 10 open leaves 1014,
  // with 1030 open 0.
  return std::min(unlimited, soft > open ? soft - open : 0);
}

}  // namespace quembly
