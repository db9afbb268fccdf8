#include "partition/PieceGrid.h"

namespace quembly {

PieceBoard PieceGrid;

}  // namespace quembly
