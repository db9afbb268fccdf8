// The input rules of a case: the three typed texts n, m and k, read as numbers and held to the
// board's range. Shared by the window's boxes and quembly-gen, so both accept the same texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quembly {

enum class InputField { N, M, K };

// The name of a field as the user knows it: "N", "M" or "K".
[[nodiscard]] const char* FieldName(InputField field);

// An accepted case: m columns, n rows, piece limit k.
struct BoardInput {
  std::int32_t m = 0;
  std::int32_t n = 0;
  std::int32_t k = 0;
};

// Why a case was refused: which text, and a short reason such as "2 is out of range (3 to 100)".
struct InputRefusal {
  InputField field = InputField::N;
  std::string reason;
};

// The refusal as one line: the field, then the reason ("M: 2 is out of range (3 to 100)").
[[nodiscard]] std::string RefusalText(const InputRefusal& refusal);

// A typed text read once: the text itself, for a refusal to quote, and its value when it is a
// whole number. The text must outlive it.
struct TypedNumber {
  std::string_view text;
  std::optional<std::int32_t> value;
};

// Reads `text` by the number rule of the boxes.
[[nodiscard]] TypedNumber ReadNumber(std::string_view text);

// Refuses a text that is no number (n, then m, then k); then m < 3, n < 2, m > 100, n > 100, in
// that order, the first that holds deciding. k may be any 32-bit value.
[[nodiscard]] std::variant<BoardInput, InputRefusal> CheckBoardInput(const TypedNumber& n,
                                                                     const TypedNumber& m,
                                                                     const TypedNumber& k);

// Reads the three texts and checks them as CheckBoardInput does.
[[nodiscard]] std::variant<BoardInput, InputRefusal> ReadBoardInput(std::string_view nText,
                                                                    std::string_view mText,
                                                                    std::string_view kText);

}  // namespace quembly
