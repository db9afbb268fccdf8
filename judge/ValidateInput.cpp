#include "judge/ValidateInput.h"

#include <cstdint>

namespace quembly {
namespace {

// A strict reader over the input that knows its line and column; each step either consumes
// what it expects or records the first mistake.
class Reader {
 public:
  Reader(const std::string& text, InputLineEnds ends) : text_(text), ends_(ends) {}

  const Refusal& Mistake() const { return mistake_; }

  // A number in plain decimal from `low` to `high`: digits with no leading zero, a minus sign
  // first only where `low` is negative.
  void Number(const char* name, std::int64_t low, std::int64_t high) {
    if (mistake_) return;
    const std::size_t start = pos_;
    const bool negative = low < 0 && Peek() == '-';
    if (negative) ++pos_;
    if (!IsDigit(Peek())) {
      // Said where the digit should stand: after a minus sign, that is the next column.
      return Fail(pos_,
                  std::string(negative ? "expected a digit after the minus of " : "expected ") +
                      name + ", found " + Found());
    }
    const std::size_t digits = pos_;
    while (IsDigit(Peek()))
      ++pos_;
    const std::string numeral = text_.substr(digits, pos_ - digits);
    if (numeral.size() > 1 && numeral[0] == '0') {
      return Fail(start, std::string("leading zero in ") + name);
    }
    if (negative && numeral == "0") return Fail(start, std::string("-0 is not plain ") + name);
    // Eleven digits hold every 32-bit value; more are out of range whatever they say.
    std::int64_t value = 0;
    if (numeral.size() <= 11) {
      for (char c : numeral)
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (numeral.size() > 11 || value < low || value > high) {
      return Fail(start, std::string(name) + " is " + text_.substr(start, pos_ - start) +
                             ", not from " + std::to_string(low) + " to " + std::to_string(high));
    }
  }

  // Exactly one blank.
  void Blank(const char* between) {
    if (mistake_) return;
    if (Peek() != ' ')
      return Fail(pos_, std::string("expected one blank ") + between + ", found " + Found());
    ++pos_;
    if (Peek() == ' ') return Fail(pos_, std::string("more than one blank ") + between);
  }

  // A line end, LF (or CR LF where allowed); the second must be of the kind of the first.
  void EndOfLine(const char* after) {
    if (mistake_) return;
    const bool crlf = ends_ == InputLineEnds::LfOrCrLf && Peek() == '\r' &&
                      pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n';
    if (!crlf && Peek() != '\n') {
      return Fail(pos_, std::string("expected a line end after ") + after + ", found " + Found());
    }
    if (line_ > 1 && crlf != firstCrLf_) {
      return Fail(pos_, std::string("line ") + std::to_string(line_) + " ends with " +
                            (crlf ? "CR LF" : "LF") + ", line 1 with " +
                            (firstCrLf_ ? "CR LF" : "LF"));
    }
    if (line_ == 1) firstCrLf_ = crlf;
    pos_ += crlf ? 2 : 1;
    ++line_;
    lineStart_ = pos_;
  }

  void End() {
    if (mistake_) return;
    if (pos_ != text_.size()) Fail(pos_, "expected the end of the input, found " + Found());
  }

 private:
  static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
  int Peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1; }

  // What stands at the reader's place, for a message.
  std::string Found() const {
    const int c = Peek();
    if (c < 0) return "the end of the input";
    if (c == ' ') return "a blank";
    if (c == '\t') return "a tab";
    if (c == '\n') return "a line feed";
    if (c == '\r') return "a carriage return";
    if (c > ' ' && c < 0x7F) return std::string("'") + static_cast<char>(c) + "'";
    static const char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 15];
  }

  void Fail(std::size_t at, const std::string& what) {
    mistake_ = Refusal{"", what, std::to_string(line_) + ":" + std::to_string(at - lineStart_ + 1)};
  }

  const std::string& text_;
  InputLineEnds ends_;
  std::size_t pos_ = 0;
  int line_ = 1;
  std::size_t lineStart_ = 0;
  bool firstCrLf_ = false;
  Refusal mistake_;
};

}  // namespace

Refusal ValidateInput(const std::string& text, InputLineEnds ends) {
  Reader reader(text, ends);
  reader.Number("n", 2, 100);
  reader.Blank("between n and m");
  reader.Number("m", 3, 100);
  reader.EndOfLine("m");
  reader.Number("k", INT32_MIN, INT32_MAX);
  reader.EndOfLine("k");
  reader.End();
  return reader.Mistake();
}

}  // namespace quembly
