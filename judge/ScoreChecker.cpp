/*
 * Scores one team output: the board size comes from the input, the piece count from the judge's
 * answer, and CheckAnswer returns a reason that is empty for a right answer. The protocol changes
 * only how score and message are spelled, never the verdict. The reason passes through AsciiOnly
 * before it is printed, since it can quote the team's own bytes.
 */
#include "judge/ScoreChecker.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>

#include "judge/AnswerCheck.h"

namespace quembly {
namespace {

std::string Whole(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

std::string AsciiOnly(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string ascii;
  for (const char c : text) {
    // Where char is signed, 0xC3 would be negative and its shift would index before kHex; as
    // unsigned it gives "\xc3".
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      ascii += c;
    } else {
      ascii += "\\x";
      ascii += kHex[byte >> 4];
      ascii += kHex[byte & 0xF];
    }
  }
  return ascii;
}

int RunScoreChecker(int argc, char** argv, ScoreProtocol protocol) {
  if (argc < 4) {
    std::cerr << "usage: checker INPUT ANSWER OUTPUT\n";
    return 1;
  }
  std::ifstream input(argv[1]), answer(argv[2], std::ios::binary),
      output(argv[3], std::ios::binary);
  std::int32_t n = 0, m = 0;
  if (!(input >> n >> m) || !answer || !output) {
    std::cerr << "checker: cannot read the input, the answer or the output\n";
    return 1;
  }
  const std::string why = CheckAnswer(n, m, PiecesOfAnswer(Whole(answer)), Whole(output));
  const bool right = why.empty();
  if (protocol == ScoreProtocol::Cms) {
    std::cout << (right ? "1.0" : "0.0") << '\n';
    std::cerr << (right ? std::string("Output is correct") : AsciiOnly(why)) << '\n';
  } else {
    std::cout << (right ? "1" : "0") << '\n';
    std::cerr << (right ? std::string("Correct") : "Wrong Answer\n" + AsciiOnly(why)) << '\n';
  }
  return 0;
}

}  // namespace quembly
