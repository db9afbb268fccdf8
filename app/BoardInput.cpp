#include "app/BoardInput.h"

#include <optional>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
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
  return "?";
}

namespace {

std::optional<InputRefusal> Convert(InputField field, std::string_view text, std::int32_t& value) {
  try {
    value = StrToInt(text);
    return std::nullopt;
  } catch (const EConvertError&) {
    return InputRefusal{field, "'" + std::string(text) + "' is not a whole number"};
  }
}

InputRefusal OutOfRange(InputField field, std::int32_t value, int low, int high) {
  return {field, std::to_string(value) + " is out of range (" + std::to_string(low) + " to " +
                     std::to_string(high) + ")"};
}

}  // namespace

std::variant<BoardInput, InputRefusal> ReadBoardInput(std::string_view nText,
                                                      std::string_view mText,
                                                      std::string_view kText) {
  BoardInput input;
  if (auto refusal = Convert(InputField::N, nText, input.n)) return *refusal;
  if (auto refusal = Convert(InputField::M, mText, input.m)) return *refusal;
  if (auto refusal = Convert(InputField::K, kText, input.k)) return *refusal;
  if (input.m < MinColumns) return OutOfRange(InputField::M, input.m, MinColumns, GridSize);
  if (input.n < MinRows) return OutOfRange(InputField::N, input.n, MinRows, GridSize);
  if (input.m > GridSize) return OutOfRange(InputField::M, input.m, MinColumns, GridSize);
  if (input.n > GridSize) return OutOfRange(InputField::N, input.n, MinRows, GridSize);
  return input;
}

}  // namespace quembly
