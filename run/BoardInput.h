// The input rules of a case: the three typed texts n, m and k, read as numbers and held to the
// board's range. Shared by the window's boxes and quembly-gen, so both accept the same texts;
// C++14, as the one-file solution is made of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "run/Refusal.h"

namespace quembly {

// An accepted case: m columns, n rows, piece limit k.
struct BoardInput {
  std::int32_t m = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
};

// A case read from outside: the board when nothing was refused, else why not.
struct BoardReading {
  BoardInput input;  // the case, when `refusal` is empty
  Refusal refusal;   // empty when the case was accepted
};

// A typed text read once: the text itself, for a refusal to quote, and its value when it is a
// whole number.
struct TypedNumber {
  std::string text;
  bool isNumber = false;
  std::int32_t value = 0;  // when isNumber
};

// Reads `text` by the number rule of the boxes.
[[nodiscard]] TypedNumber ReadNumber(const std::string& text);

// The byte order mark that some editors write at a text's start: a reader of a list takes it as
// the start of the list, no part of its first line.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t kByteOrderMarkSize = sizeof kByteOrderMark - 1;

// The boxes' names in refusals, in the order of a case's numbers: n, m, k.
constexpr const char* kNumberFields[] = {"N", "M", "K"};

// The refusal of `number` in the box `field` ("N", "M" or "K") when its text is no number, else
// an empty one.
[[nodiscard]] Refusal RefuseNotANumber(const char* field, const TypedNumber& number);

// Refuses a text that is no number (n, then m, then k); then m < 3, n < 2, m > 100, n > 100, in
// that order, the first that holds deciding, with the field "N", "M" or "K" and no place. k may
// be any 32-bit value.
[[nodiscard]] BoardReading CheckBoardInput(const TypedNumber& n, const TypedNumber& m,
                                           const TypedNumber& k);

// Reads the three texts and checks them as CheckBoardInput does.
[[nodiscard]] BoardReading ReadBoardInput(const std::string& nText, const std::string& mText,
                                          const std::string& kText);

}  // namespace quembly
