#include "batch/BatchList.h"

#include <utility>

#include "platform/Quote.h"

namespace quembly {

bool BatchListReader::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (ended_) return false;
    if (!markRead_) {
      if (c == kByteOrderMark[markBytes_]) {
        markRead_ = ++markBytes_ == kByteOrderMarkSize;
        continue;
      }
      EndMark();
      if (ended_) return false;
    }
    Step(c);
  }
  return !ended_;
}

void BatchListReader::EndMark() {
  // A start that was no whole mark is the first line's own bytes.
  markRead_ = true;
  for (std::size_t i = 0; i < markBytes_ && !ended_; ++i)
    Step(kByteOrderMark[i]);
}

void BatchListReader::Step(char c) {
  ++lineBytes_;
  if (skipped_) {  // a line already refused is passed over to its end
    if (c == '\n' || lineBytes_ > kLongLine) EndSkipped();
    return;
  }
  if (inComment_) {  // a comment after the numbers runs to the line's end
    if (c == '\n') {
      inComment_ = false;
      EndLine();
    }
    return;
  }
  if (pendingCr_) {
    pendingCr_ = false;
    if (c == '\n') {
      EndLine();
      return;
    }
    Take('\r');  // a CR inside a line is part of its word
  }
  if (c == '\r') {
    pendingCr_ = true;
  } else if (c == '\n') {
    EndLine();
  } else if (c == ' ' || c == '\t') {
    EndWord();
  } else {
    Take(c);
  }
}

void BatchListReader::Finish() {
  if (!markRead_) EndMark();
  if (ended_) return;
  if (skipped_) {
    EndSkipped();
    return;
  }
  pendingCr_ = false;  // a CR at the very end is the last line's
  inComment_ = false;
  if (inWord_ || wordCount_ > 0) EndLine();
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

void BatchListReader::Keep(Refusal refusal) {
  if (refusals_.size() < kShownRefusals || ended_) refusals_.push_back(std::move(refusal));
  ++refusedLines_;
  if (refusedLines_ == kMaxRefusedLines) ended_ = true;
}

void BatchListReader::RefuseEarly(const std::string& field, const std::string& reason) {
  skipped_ = Refusal{field, reason, shownName_ + ":" + std::to_string(line_)};
  if (lineBytes_ > kLongLine) EndSkipped();
}

void BatchListReader::EndSkipped() {
  // A line end within kLongLine lets reading go on; a line longer may have none.
  if (lineBytes_ > kLongLine) ended_ = true;
  Keep(std::move(*skipped_));
  skipped_.reset();
  ++line_;
  wordCount_ = 0;
  lineBytes_ = 0;
  current_ = Word{};
  inWord_ = false;
  pendingCr_ = false;
  inComment_ = false;
  slashComment_ = false;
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

void BatchListReader::EndLine() {
  EndWord();
  const std::size_t count = wordCount_;
  if (ended_) return;
  const std::size_t line = line_++;
  wordCount_ = 0;
  lineBytes_ = 0;
  if (Refusal refusal = CheckLine(line, count)) Keep(std::move(refusal));
  slashComment_ = false;
}

Refusal BatchListReader::CheckLine(std::size_t line, std::size_t count) {
  if (count == 0 || words_[0].text[0] == '#') return {};
  const std::string where = shownName_ + ":" + std::to_string(line);
  if (slashComment_) return Refusal{"", "a comment starts with #, not //", where};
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
    ended_ = true;
    return Refusal{"", "too many cases (at most " + std::to_string(kMaxBatchCases) + ")", where};
  }
  cases_.push_back(checked.input);
  if (keepLines_) caseLines_.push_back(line);
  return {};
}

}  // namespace quembly
