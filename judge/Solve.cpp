#include "judge/Solve.h"

#include <istream>
#include <vector>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/Quote.h"

namespace quembly {

bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text) {
  text.clear();
  char buffer[4096];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return !in.bad();
}

std::optional<Refusal> CaseTextReader::Feed(std::string_view piece) {
  for (const char c : piece) {
    if (afterCarriageReturn_) {
      if (c != '\n') return Refusal{"", "a carriage return without a line feed", ""};
      afterCarriageReturn_ = false;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (auto refusal = EndWord()) return refusal;
      afterCarriageReturn_ = c == '\r';
    } else if (word_.size() == kLongestNumber) {
      const char* field = numbers_.size() < 3 ? kNumberFields[numbers_.size()] : "";
      return Refusal{field, Quoted(word_.substr(0, 16)) + "... is longer than any number", ""};
    } else {
      word_ += c;
    }
  }
  return std::nullopt;
}

std::optional<Refusal> CaseTextReader::EndWord() {
  if (word_.empty()) return std::nullopt;
  if (numbers_.size() == 3) {
    return Refusal{"", "more than three numbers: " + Quoted(word_) + " after K", ""};
  }
  if (auto refusal = RefuseNotANumber(kNumberFields[numbers_.size()], ReadNumber(word_))) {
    return refusal;
  }
  numbers_.push_back(std::move(word_));
  word_.clear();
  return std::nullopt;
}

std::variant<BoardInput, Refusal> CaseTextReader::Finish() {
  if (afterCarriageReturn_) return Refusal{"", "a carriage return without a line feed", ""};
  if (auto refusal = EndWord()) return *refusal;
  if (numbers_.size() < 3) {
    return Refusal{
        "", std::string("expected three numbers N M K, found no ") + kNumberFields[numbers_.size()],
        ""};
  }
  return CheckBoardInput(ReadNumber(numbers_[0]), ReadNumber(numbers_[1]), ReadNumber(numbers_[2]));
}

std::variant<BoardInput, Refusal> ReadCaseText(std::string_view text) {
  CaseTextReader reader;
  if (auto refusal = reader.Feed(text)) return *refusal;
  return reader.Finish();
}

std::variant<BoardInput, Refusal> ReadCaseStream(std::istream& in, bool& readable) {
  CaseTextReader reader;
  char buffer[4096];
  readable = true;
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (auto refusal = reader.Feed({buffer, static_cast<std::size_t>(in.gcount())})) {
      return *refusal;
    }
  }
  readable = !in.bad();
  return reader.Finish();
}

std::string SolveCase(const BoardInput& input, LineEnd eol) {
  BuildPartition(input.m, input.n, input.k);
  return FormatAnswer(PieceGrid, input.m, input.n, eol);
}

}  // namespace quembly
