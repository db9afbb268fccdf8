/*
 * Turns the text of one case into its answer: ReadAtMost collects the input up to a limit,
 * ReadCaseText splits it into three words and has them checked, and SolveCase builds the board and
 * formats it. The board passes through the shared PieceGrid, so each SolveCase overwrites the one
 * before.
 */
#include "cli/Solve.h"

#include <istream>
#include <vector>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/Quote.h"

namespace quembly {

bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text) {
  text.clear();
  char buffer[4096];
  // The last, short block makes read() fail, yet its bytes still count, hence gcount().
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return !in.bad();
}

std::variant<BoardInput, Refusal> ReadCaseText(std::string_view text) {
  std::vector<std::string_view> numbers;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == ' ' || c == '\t' || c == '\n') {
      ++pos;
    } else if (c == '\r') {
      // The end is tested first, so text[pos + 1] is never read past it.
      if (pos + 1 == text.size() || text[pos + 1] != '\n') {
        return Refusal{"", "a carriage return without a line feed", ""};
      }
      pos += 2;
    } else {
      const std::size_t end = text.find_first_of(" \t\r\n", pos);
      const std::string_view word = text.substr(pos, end - pos);
      // A fourth word is refused at once, whatever it holds.
      if (numbers.size() == 3) {
        return Refusal{"", "more than three numbers: " + Quoted(word) + " after K", ""};
      }
      numbers.push_back(word);
      pos = end == std::string_view::npos ? text.size() : end;
    }
  }
  if (numbers.size() < 3) {
    return Refusal{"", "expected three numbers N M K, found " + std::to_string(numbers.size()), ""};
  }
  return CheckBoardInput(ReadNumber(numbers[0]), ReadNumber(numbers[1]), ReadNumber(numbers[2]));
}

std::string SolveCase(const BoardInput& input, LineEnd eol) {
  BuildPartition(input.m, input.n, input.k);
  return FormatAnswer(PieceGrid, input.m, input.n, eol);
}

}  // namespace quembly
