// Builds boards for measuring which branch outcomes of the generator a set of cases reaches:
// built with coverage counters, it is run once per set, and the counters of partition/ are read
// by scripts/branch_coverage.sh. One thread, so that the counters need no atomic updates;
// several drivers may share the work, as the counters of each are added to the files on exit.
// Usage:
//   branch_driver --every I N   the I-th of N shares of every board under every limit of
//                               LimitsToTry(wide)
//   branch_driver < LIST        the cases of a list, "n m k" a line, # comments
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "partition/BoardClass.h"
#include "partition/BuildPartition.h"
#include "partition/PieceBoard.h"
#include "testset/TestSet.h"

namespace {

using quembly::BoardInput;

// Every case of the boards whose number in order of n and m is `share` modulo `shares`.
std::vector<BoardInput> EveryCase(int share, int shares) {
  std::vector<BoardInput> cases;
  int board = 0;
  for (std::int32_t n = quembly::MinRows; n <= quembly::GridSize; ++n) {
    for (std::int32_t m = quembly::MinColumns; m <= quembly::GridSize; ++m) {
      if (board++ % shares != share) continue;
      for (const std::int32_t k : quembly::LimitsToTry(m, n, true))
        cases.push_back({m, n, k});
    }
  }
  return cases;
}

std::vector<BoardInput> ListedCases(std::istream& in) {
  std::vector<BoardInput> cases;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    BoardInput input;
    if (words >> input.n >> input.m >> input.k) cases.push_back(input);
  }
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<BoardInput> cases;
  if (argc == 4 && std::strcmp(argv[1], "--every") == 0) {
    cases = EveryCase(std::atoi(argv[2]), std::max(1, std::atoi(argv[3])));
  } else {
    cases = ListedCases(std::cin);
  }
  // One run of the generator per case (F is not asked for, so no run without a limit is added).
  for (const BoardInput& input : cases)
    (void)quembly::ClassOfBoard(input.m, input.n, input.k, 0);
  std::cout << cases.size() << " cases built\n";
  return 0;
}
