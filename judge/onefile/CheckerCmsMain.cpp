// The one-file checker's start for CMS (a comparator): `checker INPUT ANSWER OUTPUT`; the score,
// 1.0 or 0.0, on standard output and the message for the contestant on standard error.
#include "judge/ScoreChecker.h"

int main(int argc, char** argv) {
  return quembly::RunScoreChecker(argc, argv, quembly::ScoreProtocol::Cms);
}
