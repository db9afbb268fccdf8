// The one-file checker's start for CMS (a comparator): `checker INPUT ANSWER OUTPUT`; the score,
// 1.0 or 0.0, on standard output and the message for the contestant on standard error.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "judge/AnswerCheck.h"

namespace {

std::string Whole(std::istream& in) {
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The message in ASCII alone, every other byte as \xNN: CMS refuses a checker's message with
// any other character, and would fail the evaluation instead of scoring the answer 0.
std::string Ascii(const std::string& message) {
  static const char kHex[] = "0123456789abcdef";
  std::string ascii;
  for (const char c : message) {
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

}  // namespace

int main(int argc, char** argv) {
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
      quembly::CheckAnswer(n, m, quembly::PiecesOfAnswer(Whole(answer)), Whole(output));
  std::cout << (why ? "0.0" : "1.0") << '\n';
  std::cerr << (why ? Ascii(*why) : std::string("Output is correct")) << '\n';
  return 0;
}
