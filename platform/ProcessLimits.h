// What the process is allowed, for sizing its own work: the cores it may run on and the files
// it may hold open.
#pragma once

#include <cstddef>

namespace quembly {

// The cores this process may run on (its CPU affinity, as taskset or a container sets it), at
// least 1.
[[nodiscard]] unsigned UsableCores();

// How many more files the process may open, beyond those it holds: its soft limit (ulimit -n)
// less what is open now; `unlimited` where it has no limit.
[[nodiscard]] std::size_t OpenFilesLeft(std::size_t unlimited);

}  // namespace quembly
