#include "batch/BatchList.h"

#include <utility>

#include "platform/Quote.h"

namespace quembly {

std::optional<Refusal> BatchListReader::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (refusal_) return refusal_;
    if (!markRead_) {
      if (c == kByteOrderMark[markBytes_]) {
        markRead_ = ++markBytes_ == kByteOrderMarkSize;
        continue;
      }
      EndMark();
      if (refusal_) return refusal_;
    }
    Step(c);
  }
  return refusal_;
}

void BatchListReader::EndMark() {
  // A start that was no whole mark is the first line's own bytes.
  markRead_ = true;
  for (std::size_t i = 0; i < markBytes_ && !refusal_; ++i)
    Step(kByteOrderMark[i]);
}

void BatchListReader::Step(char c) {
  ++lineBytes_;
  if (inComment_) {  // a comment after the numbers runs to the line's end
    if (c == '\n') {
      inComment_ = false;
      refusal_ = EndLine();
    }
    return;
  }
  if (pendingCr_) {
    pendingCr_ = false;
    if (c == '\n') {
      refusal_ = EndLine();
      return;
    }
    Take('\r');  // a CR inside a line is part of its word
  }
  if (c == '\r') {
    pendingCr_ = true;
  } else if (c == '\n') {
    refusal_ = EndLine();
  } else if (c == ' ' || c == '\t') {
    EndWord();
  } else {
    Take(c);
  }
}

std::optional<Refusal> BatchListReader::Finish() {
  if (!markRead_) EndMark();
  if (refusal_) return refusal_;
  pendingCr_ = false;  // a CR at the very end is the last line's
  inComment_ = false;
  if (inWord_ || wordCount_ > 0) refusal_ = EndLine();
  return refusal_;
}

namespace {

// True when everything after the sign and the hexadecimal prefix, if any, is 0.
bool ZerosAfterPrefix(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    i += 2;
  }
  return text.find_first_not_of('0', i) == std::string::npos;
}

}  // namespace

void BatchListReader::Take(char c) {
  if (!inWord_ && c == '#' && wordCount_ > 0 && !IsComment()) {
    inComment_ = true;
    return;
  }
  inWord_ = true;
  Word& word = current_;
  if (word.cut) return;
  // Two leading zeros are kept, so that "00x1" stays no number while "0x1" is one.
  if (c == '0' && word.text.size() >= 2 && word.text.compare(word.text.size() - 2, 2, "00") == 0 &&
      ZerosAfterPrefix(word.text)) {
    return;
  }
  if (word.text.size() == kKeptLength) {
    word.cut = true;
    if (!IsComment()) {
      if (wordCount_ < 3) {
        RefuseEarly(kNumberFields[wordCount_],
                    Quoted(word.text + "...") + " is not a 32-bit whole number");
      } else {
        RefuseEarly("", "expected three numbers N M K, found more than 3");
      }
    }
    return;
  }
  word.text += c;
}

bool BatchListReader::IsComment() const {
  const std::string& first = wordCount_ > 0 ? words_[0].text : current_.text;
  return !first.empty() && first[0] == '#';
}

void BatchListReader::RefuseEarly(const std::string& field, const std::string& reason) {
  refusal_ = Refusal{field, reason, shownName_ + ":" + std::to_string(line_)};
}

void BatchListReader::EndWord() {
  if (!inWord_) return;
  // A comment in another language's form ("// the 5x9 corner") is said to be one.
  if (current_.text.rfind("//", 0) == 0 && !IsComment()) slashComment_ = true;
  if (wordCount_ < 3) words_[wordCount_] = current_;
  ++wordCount_;
  current_ = Word{};
  inWord_ = false;
  if (wordCount_ > 3 && lineBytes_ > kLongLine && !IsComment()) {
    RefuseEarly("", "expected three numbers N M K, found more than 3");
  }
}

std::optional<Refusal> BatchListReader::EndLine() {
  EndWord();
  const std::size_t count = wordCount_;
  if (refusal_) return refusal_;
  const std::size_t line = line_++;
  wordCount_ = 0;
  lineBytes_ = 0;
  const bool slashComment = std::exchange(slashComment_, false);
  if (count == 0 || words_[0].text[0] == '#') return std::nullopt;
  const std::string where = shownName_ + ":" + std::to_string(line);
  if (slashComment) return Refusal{"", "a comment starts with #, not //", where};
  TypedNumber numbers[3];
  for (std::size_t i = 0; i < 3 && i < count; ++i) {
    if (words_[i].cut) words_[i].text += "...";
    numbers[i] = words_[i].cut ? TypedNumber{words_[i].text, false, 0} : ReadNumber(words_[i].text);
    // A word that is no number is the first thing wrong, before the count of the words.
    if (Refusal refusal = RefuseNotANumber(kNumberFields[i], numbers[i])) {
      refusal.place = where;
      return refusal;
    }
  }
  if (count != 3) {
    return Refusal{"", "expected three numbers N M K, found " + std::to_string(count), where};
  }
  BoardReading checked = CheckBoardInput(numbers[0], numbers[1], numbers[2]);
  if (checked.refusal) {
    checked.refusal.place = where;
    return checked.refusal;
  }
  if (cases_.size() == kMaxBatchCases) {
    return Refusal{"", "too many cases (at most " + std::to_string(kMaxBatchCases) + ")", where};
  }
  cases_.push_back(checked.input);
  if (keepLines_) caseLines_.push_back(line);
  return std::nullopt;
}

}  // namespace quembly
