// The one-file output visualizer's start for BAPCtools: `visualizer INPUT ANSWER FEEDBACK_DIR
// < OUTPUT` draws a team's board into FEEDBACK_DIR/teamimage.svg as Quembly draws its own, the
// cells its checker's reason is about in red; an output that is no board draws nothing. Exit 0.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "judge/AnswerCheck.h"
#include "judge/BoardSvg.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: visualizer INPUT ANSWER FEEDBACK_DIR < OUTPUT\n";
    return 1;
  }
  std::ifstream input(argv[1]), answer(argv[2], std::ios::binary);
  std::int32_t n = 0, m = 0;
  if (!(input >> n >> m) || !answer) {
    std::cerr << "visualizer: cannot read the input or the judge's answer\n";
    return 1;
  }
  const std::string judge((std::istreambuf_iterator<char>(answer)), {});
  const std::string team((std::istreambuf_iterator<char>(std::cin)), {});
  std::vector<std::int32_t> cells;
  if (!quembly::ReadBoard(n, m, team, cells)) return 0;
  const auto marked = quembly::FaultCells(n, m, quembly::PiecesOfAnswer(judge), team);
  std::ofstream(std::string(argv[3]) + "/teamimage.svg") << quembly::BoardSvg(n, m, cells, marked);
  return 0;
}
