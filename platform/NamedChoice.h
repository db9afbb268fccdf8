// A choice among a few values, each known by its name (an option's value, a file's suffix): one
// table of names and values per choice gives both the lookup and the words of a refusal that
// lists every name, so that the two can never disagree.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace quembly {

template <typename Value>
struct NamedValue {
  std::string_view name;
  Value value;
};

// The value that `name` names in `table`, exactly as spelt there; none for any other name.
template <typename Table>
[[nodiscard]] auto ValueNamed(const Table& table, std::string_view name)
    -> std::optional<decltype(std::begin(table)->value)> {
  for (const auto& entry : table) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The name of `value` in `table`; "" for one it does not name.
template <typename Table, typename Value>
[[nodiscard]] std::string_view ValueName(const Table& table, Value value) {
  for (const auto& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return "";
}

// What a refusal says of a name outside `table`: "is neither lf nor crlf" for two names, "is not
// plain, kattis, polygon or cms" for more, in the table's order.
template <typename Table>
[[nodiscard]] std::string NoneOfNames(const Table& table) {
  const std::size_t count = static_cast<std::size_t>(std::size(table));
  std::string words = count == 2 ? "is neither " : "is not ";
  std::size_t i = 0;
  for (const auto& entry : table) {
    if (i > 0) words += i + 1 < count ? ", " : count == 2 ? " nor " : " or ";
    words += entry.name;
    ++i;
  }
  return words;
}

}  // namespace quembly
