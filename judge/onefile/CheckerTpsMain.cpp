// The one-file checker's start for TPS: `checker INPUT ANSWER OUTPUT`, as TPS runs it; the
// score, 1 or 0, on standard output, then on standard error the verdict TPS reads ("Correct" or
// "Wrong Answer") and on the next line the reason. CMS, which takes the score and the first line
// of standard error, judges a TPS task by it alike.
#include "judge/ScoreChecker.h"

int main(int argc, char** argv) {
  return quembly::RunScoreChecker(argc, argv, quembly::ScoreProtocol::Tps);
}
