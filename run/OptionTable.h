// Both programs' command lines read against a table of their options: which option each
// argument names, its value, and the arguments that are no option. Written by hand because a
// general parser takes quembly-gen's "-1" for an option, and shows a mistaken argument
// unescaped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "run/Refusal.h"

namespace quembly {

// One option of a table: "--dir", and whether it takes a value.
struct OptionName {
  const char* name;
  bool takesValue;
};

// The arguments sorted by the table.
struct SortedArguments {
  // For each row of the table, the value it was given ("" for a switch), the last if twice.
  std::vector<std::optional<std::string>> values;
  // Every other argument in order, each after "--" too; they view the arguments read.
  std::vector<std::string_view> others;
};

// Reads `args` (without the program's name) by `table`, where `isOption` tells an option from
// another argument; "-h" is "--help". A value is "--name=value" or the next argument. The first
// argument that names no option of the table, or a value missing at the end, is refused.
[[nodiscard]] std::variant<SortedArguments, Refusal> SortArguments(
    const std::vector<OptionName>& table, const std::vector<std::string>& args,
    bool (*isOption)(const std::string& arg));

// `text` with its ASCII capitals in lower case: options and their named values are read in any
// case.
[[nodiscard]] std::string LowerCase(std::string text);

// The option of `table` that `name`, which names none, most likely meant, or "" for none near:
// the same name in another case ("--Dir") or spelling ("--colors", "--licence"), with one dash
// ("-dir", "-n" for the shortest option it starts), or the one nearest within two edits
// ("--dri").
[[nodiscard]] std::string NearestOption(const std::vector<OptionName>& table,
                                        const std::string& name);

// The names of a table of option rows, each with a `name` and a `value` that is null for a
// switch.
template <typename Row, std::size_t kCount>
[[nodiscard]] std::vector<OptionName> OptionNames(const Row (&rows)[kCount]) {
  std::vector<OptionName> names;
  for (const Row& row : rows)
    names.push_back({row.name, row.value != nullptr});
  return names;
}

}  // namespace quembly
