/*
 * Turns three typed texts into a checked board case. ReadBoardInput parses each text once into a
 * TypedNumber and hands them to CheckBoardInput, where a caller that already holds parsed numbers
 * can start. Text errors are settled before ranges, and the first refusal found is the one
 * reported.
 */
#include "run/BoardInput.h"

#include "partition/BuildPartition.h"
#include "partition/PieceBoard.h"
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

TypedNumber ReadNumber(const std::string& text) {
  TypedNumber number;
  number.text = text;
  number.isNumber = ParseInt32(text, &number.value);
  return number;
}

Refusal RefuseNotANumber(const char* field, const TypedNumber& number) {
  if (number.isNumber) return {};
  return Refusal{field, Quoted(number.text) + " is not a 32-bit whole number", ""};
}

BoardReading CheckBoardInput(const TypedNumber& n, const TypedNumber& m, const TypedNumber& k) {
  BoardReading reading;
  const TypedNumber* numbers[] = {&n, &m, &k};
  for (int i = 0; i < 3; ++i) {
    reading.refusal = RefuseNotANumber(kNumberFields[i], *numbers[i]);
    if (reading.refusal) return reading;
  }
  // The parameters come as n, m, k while BoardInput holds m, n, k, hence the swapped order. The
  // input is filled before the range checks, so a refused case can still carry out-of-range
  // numbers.
  reading.input = BoardInput{m.value, n.value, k.value};
  const BoardInput& input = reading.input;
  // Both lower bounds are tested before either upper one: n = 1 with m = 101 is refused for N, not
  // M.
  if (input.m < MinColumns) {
    reading.refusal = OutOfRange("M", input.m, MinColumns, GridSize);
  } else if (input.n < MinRows) {
    reading.refusal = OutOfRange("N", input.n, MinRows, GridSize);
  } else if (input.m > GridSize) {
    reading.refusal = OutOfRange("M", input.m, MinColumns, GridSize);
  } else if (input.n > GridSize) {
    reading.refusal = OutOfRange("N", input.n, MinRows, GridSize);
  }
  return reading;
}

BoardReading ReadBoardInput(const std::string& nText, const std::string& mText,
                            const std::string& kText) {
  return CheckBoardInput(ReadNumber(nText), ReadNumber(mText), ReadNumber(kText));
}

}  // namespace quembly
