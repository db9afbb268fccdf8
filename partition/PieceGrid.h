// The generator's working board, one for each thread: BuildPartition writes it, and BuiltBoard
// hands a copy of it to the caller, who reads that copy from then on. Only the generator and its
// tests name it, so that no reader depends on what the thread built last.
#pragma once

#include "partition/PieceBoard.h"

namespace quembly {

// The board BuildPartition builds in, one for each thread. All 0 until the thread's first build.
extern thread_local PieceBoard PieceGrid;

}  // namespace quembly
