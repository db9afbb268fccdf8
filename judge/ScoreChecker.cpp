#include "judge/ScoreChecker.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "judge/AnswerCheck.h"

namespace quembly {
namespace {

std::string Whole(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

std::string AsciiOnly(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string ascii;
  for (const char c : text) {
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
  const std::optional<std::string> why =
      CheckAnswer(n, m, PiecesOfAnswer(Whole(answer)), Whole(output));
  if (protocol == ScoreProtocol::Cms) {
    std::cout << (why ? "0.0" : "1.0") << '\n';
    std::cerr << (why ? AsciiOnly(*why) : std::string("Output is correct")) << '\n';
  } else {
    std::cout << (why ? "0" : "1") << '\n';
    std::cerr << (why ? "Wrong Answer\n" + AsciiOnly(*why) : std::string("Correct")) << '\n';
  }
  return 0;
}

}  // namespace quembly
