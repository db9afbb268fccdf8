#include "run/BoardInput.h"

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "platform/Quote.h"
#include "platform/StrToInt.h"

namespace quembly {

namespace {

Refusal OutOfRange(const char* field, std::int32_t value, int low, int high) {
  return {field,
          std::to_string(value) + " is out of range (" + std::to_string(low) + " to " +
              std::to_string(high) + ")",
          ""};
}

}  // namespace

TypedNumber ReadNumber(std::string_view text) {
  return {text, ParseInt32(text)};
}

std::optional<Refusal> RefuseNotANumber(const char* field, const TypedNumber& number) {
  if (number.value) return std::nullopt;
  return Refusal{field, Quoted(number.text) + " is not a 32-bit whole number", ""};
}

std::variant<BoardInput, Refusal> CheckBoardInput(const TypedNumber& n, const TypedNumber& m,
                                                  const TypedNumber& k) {
  const TypedNumber* numbers[] = {&n, &m, &k};
  for (int i = 0; i < 3; ++i) {
    if (auto refusal = RefuseNotANumber(kNumberFields[i], *numbers[i])) return *refusal;
  }
  const BoardInput input{*m.value, *n.value, *k.value};
  if (input.m < MinColumns) return OutOfRange("M", input.m, MinColumns, GridSize);
  if (input.n < MinRows) return OutOfRange("N", input.n, MinRows, GridSize);
  if (input.m > GridSize) return OutOfRange("M", input.m, MinColumns, GridSize);
  if (input.n > GridSize) return OutOfRange("N", input.n, MinRows, GridSize);
  return input;
}

std::variant<BoardInput, Refusal> ReadBoardInput(std::string_view nText, std::string_view mText,
                                                 std::string_view kText) {
  return CheckBoardInput(ReadNumber(nText), ReadNumber(mText), ReadNumber(kText));
}

}  // namespace quembly
