// The input rules of a case: the three typed texts n, m and k, read as numbers and held to the
// board's range. Shared by the window's boxes and quembly-gen, so both accept the same texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "run/Refusal.h"

namespace quembly {

// An accepted case: m columns, n rows, piece limit k.
struct BoardInput {
  std::int32_t m = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
};

// A typed text read once: the text itself, for a refusal to quote, and its value when it is a
// whole number. The text must outlive it.
struct TypedNumber {
  std::string_view text;
  std::optional<std::int32_t> value;
};

// Reads `text` by the number rule of the boxes.
[[nodiscard]] TypedNumber ReadNumber(std::string_view text);

// The boxes' names in refusals, in the order of a case's numbers: n, m, k.
inline constexpr const char* kNumberFields[] = {"N", "M", "K"};

// The refusal of `number` in the box `field` ("N", "M" or "K") when its text is no number.
[[nodiscard]] std::optional<Refusal> RefuseNotANumber(const char* field, const TypedNumber& number);

// Refuses a text that is no number (n, then m, then k); then m < 3, n < 2, m > 100, n > 100, in
// that order, the first that holds deciding, with the field "N", "M" or "K" and no place. k may
// be any 32-bit value.
[[nodiscard]] std::variant<BoardInput, Refusal> CheckBoardInput(const TypedNumber& n,
                                                                const TypedNumber& m,
                                                                const TypedNumber& k);

// Reads the three texts and checks them as CheckBoardInput does.
[[nodiscard]] std::variant<BoardInput, Refusal> ReadBoardInput(std::string_view nText,
                                                               std::string_view mText,
                                                               std::string_view kText);

}  // namespace quembly
