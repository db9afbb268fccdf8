/*
 * Defines the thread-local board, so builds on different threads write separate cells.
 */
#include "partition/PieceGrid.h"

namespace quembly {

thread_local PieceBoard PieceGrid;

}  // namespace quembly
