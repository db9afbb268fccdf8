/*
 * Turns the text of a case into a checked board, and a board into its answer text. Both case
 * readers go through CaseTextReader: Feed gathers bytes into words, EndWord checks each word and
 * keeps it as text, and Finish converts the three and has their ranges checked. The reader holds
 * its state between pieces, so each case needs a new one.
 */
#include "judge/Solve.h"

#include <istream>
#include <vector>

#include "partition/BuildPartition.h"
#include "platform/Quote.h"

namespace quembly {

bool ReadAtMost(std::istream& in, std::size_t limit, std::string& text) {
  text.clear();
  char buffer[4096];
  // A last, short block sets the stream's fail bit but still has a count, so it is taken too.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limit) return false;
  }
  return !in.bad();
}

Refusal CaseTextReader::Feed(const char* piece, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = piece[i];
    // The flag outlives the call, so a CR LF split between two pieces still counts as one line
    // end.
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
  return {};
}

Refusal CaseTextReader::EndWord() {
  if (word_.empty()) return {};
  if (numbers_.size() == 3) {
    return Refusal{"", "more than three numbers: " + Quoted(word_) + " after K", ""};
  }
  Refusal refusal = RefuseNotANumber(kNumberFields[numbers_.size()], ReadNumber(word_));
  if (refusal) return refusal;
  numbers_.push_back(std::move(word_));
  // A moved-from string has no certain content, and the next word must start empty.
  word_.clear();
  return {};
}

BoardReading CaseTextReader::Finish() {
  BoardReading refused;
  if (afterCarriageReturn_) {
    refused.refusal = Refusal{"", "a carriage return without a line feed", ""};
    return refused;
  }
  // The last word may have no blank after it, so it is ended here.
  refused.refusal = EndWord();
  if (refused.refusal) return refused;
  if (numbers_.size() < 3) {
    refused.refusal = Refusal{
        "", std::string("expected three numbers N M K, found no ") + kNumberFields[numbers_.size()],
        ""};
    return refused;
  }
  return CheckBoardInput(ReadNumber(numbers_[0]), ReadNumber(numbers_[1]), ReadNumber(numbers_[2]));
}

BoardReading ReadCaseText(const std::string& text) {
  CaseTextReader reader;
  BoardReading refused;
  refused.refusal = reader.Feed(text.data(), text.size());
  if (refused.refusal) return refused;
  return reader.Finish();
}

BoardReading ReadCaseStream(std::istream& in, bool& readable) {
  CaseTextReader reader;
  char buffer[4096];
  readable = true;
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    BoardReading refused;
    refused.refusal = reader.Feed(buffer, static_cast<std::size_t>(in.gcount()));
    if (refused.refusal) return refused;
  }
  readable = !in.bad();
  // After a read error this still judges the bytes that came before it, so callers must look at
  // `readable` first.
  return reader.Finish();
}

std::string SolveCase(const BoardInput& input, LineEnd eol) {
  return FormatAnswer(BuiltBoard(input.m, input.n, input.k), input.m, input.n, eol);
}

}  // namespace quembly
