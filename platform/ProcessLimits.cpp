#include "platform/ProcessLimits.h"

#include <dirent.h>
#include <malloc.h>
#include <pthread.h>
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

std::size_t ReserveStack(std::size_t bytes) {
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return 0;
  const auto fits = [bytes](rlim_t size) { return size == RLIM_INFINITY || size >= bytes; };
  if (!fits(limit.rlim_cur)) {
    if (!fits(limit.rlim_max)) return static_cast<std::size_t>(limit.rlim_max);
    // The main thread's stack grows up to the soft limit of the moment.
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_STACK, &limit) != 0) return static_cast<std::size_t>(limit.rlim_max);
  }
  // A new thread's stack is the soft limit the program started with, unless set: at least
  // `bytes` from now on.
  pthread_attr_t defaults;
  if (pthread_getattr_default_np(&defaults) != 0) return 0;
  std::size_t size = 0;
  if (pthread_attr_getstacksize(&defaults, &size) == 0 && size < bytes &&
      pthread_attr_setstacksize(&defaults, bytes) == 0) {
    static_cast<void>(pthread_setattr_default_np(&defaults));
  }
  pthread_attr_destroy(&defaults);
  return 0;
}

void KeepFreedMemory() {
  // Setting one of these turns off the allocator's own growth of both, so both are set: blocks
  // of up to 32 MB come from the heap, and 64 MB of its free top stay.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace quembly
