// What the process is allowed, for sizing its own work: the cores it may run on, the files it
// may hold open, the stack its threads get, and the memory it keeps once freed.
#pragma once

#include <cstddef>

namespace quembly {

// The cores this process may run on (its CPU affinity, as taskset or a container sets it), at
// least 1.
[[nodiscard]] unsigned UsableCores();

// How many more files the process may open, beyond those it holds: its soft limit (ulimit -n)
// less what is open now; `unlimited` where it has no limit.
[[nodiscard]] std::size_t OpenFilesLeft(std::size_t unlimited);

// The stack each thread of the programs is given at the least: the generator keeps its room
// there (some 200 KB, so that it allocates nothing), and Qt's drawing and fonts more.
inline constexpr std::size_t kStackNeeded = std::size_t{1} << 20;

// Makes every thread's stack at least `bytes`, the main thread's within the stack limit
// (ulimit -s), which it raises where the hard limit allows: 0 where that holds, else the largest
// stack the limit allows, for the program to refuse to start with.
[[nodiscard]] std::size_t ReserveStack(std::size_t bytes);

// Keeps freed memory, up to 64 MB a thread's heap, for the next use rather than handing it back
// at every free: a batch's workers free a picture's buffers after each case, and memory handed
// back was faulted in again for the next one (a third of a PDF batch's time). What the program
// holds at its peak is the same.
void KeepFreedMemory();

}  // namespace quembly
