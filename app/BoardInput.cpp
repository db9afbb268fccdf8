/*
 * Turns the three typed texts of a case into a BoardInput or into the first reason to refuse it.
 * ReadNumber pairs each text with its parsed value, and CheckBoardInput tests that all three are
 * numbers before it looks at any range, so later steps can read the values freely.
 */
#include "app/BoardInput.h"

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/Quote.h"
#include "platform/StrToInt.h"

namespace quembly {

const char* FieldName(InputField field) {
  switch (field) {
    case InputField::N:
      return "N";
    case InputField::M:
      return "M";
    case InputField::K:
      return "K";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::string RefusalText(const InputRefusal& refusal) {
  return std::string(FieldName(refusal.field)) + ": " + refusal.reason;
}

namespace {

InputRefusal NotANumber(InputField field, const TypedNumber& number) {
  return {field, Quoted(number.text) + " is not a 32-bit whole number"};
}

InputRefusal OutOfRange(InputField field, std::int32_t value, int low, int high) {
  return {field, std::to_string(value) + " is out of range (" + std::to_string(low) + " to " +
                     std::to_string(high) + ")"};
}

}  // namespace

TypedNumber ReadNumber(std::string_view text) {
  return {text, ParseInt32(text)};
}

std::variant<BoardInput, InputRefusal> CheckBoardInput(const TypedNumber& n, const TypedNumber& m,
                                                       const TypedNumber& k) {
  if (!n.value) return NotANumber(InputField::N, n);
  if (!m.value) return NotANumber(InputField::M, m);
  if (!k.value) return NotANumber(InputField::K, k);
  // The fields go in as m, n, k while the parameters come as n, m, k; swapping them would exchange
  // columns and rows.
  const BoardInput input{*m.value, *n.value, *k.value};
  if (input.m < MinColumns) return OutOfRange(InputField::M, input.m, MinColumns, GridSize);
  // Both lower bounds come before the upper ones: n = 1 with m = 101 is refused here for N,
  // although M is out of range too.
  if (input.n < MinRows) return OutOfRange(InputField::N, input.n, MinRows, GridSize);
  if (input.m > GridSize) return OutOfRange(InputField::M, input.m, MinColumns, GridSize);
  if (input.n > GridSize) return OutOfRange(InputField::N, input.n, MinRows, GridSize);
  return input;
}

std::variant<BoardInput, InputRefusal> ReadBoardInput(std::string_view nText,
                                                      std::string_view mText,
                                                      std::string_view kText) {
  return CheckBoardInput(ReadNumber(nText), ReadNumber(mText), ReadNumber(kText));
}

}  // namespace quembly
