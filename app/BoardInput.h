// The input rules of a case: the three typed texts n, m and k, read as numbers and held to the
// board's range. Shared by the window's boxes and quembly-gen, so both accept the same texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace quembly {

enum class InputField { N, M, K };

// The name of a field as the user knows it: "N", "M" or "K".
const char* FieldName(InputField field);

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

// Converts n, then m, then k; then refuses m < 3, n < 2, m > 100, n > 100, in that order, the
// first that holds deciding. k may be any 32-bit value.
std::variant<BoardInput, InputRefusal> ReadBoardInput(std::string_view nText,
                                                      std::string_view mText,
                                                      std::string_view kText);

}  // namespace quembly
