/*
 * Sorts a command line in one pass, matching options to table rows and gathering the rest in
 * order. The first bad option ends the pass with a Refusal in place of the sorted result.
 */
#include "run/OptionTable.h"

#include "platform/Quote.h"

namespace quembly {
namespace {

// The row of `name` in the table, or the table's size where none has it.
std::size_t RowOf(const std::vector<OptionName>& table, const std::string& name) {
  const std::string wanted = name == "-h" ? "--help" : name;
  std::size_t row = 0;
  while (row < table.size() && wanted != table[row].name)
    ++row;
  return row;
}

}  // namespace

std::variant<SortedArguments, Refusal> SortArguments(const std::vector<OptionName>& table,
                                                     const std::vector<std::string>& args,
                                                     bool (*isOption)(const std::string& arg)) {
  SortedArguments sorted;
  sorted.values.resize(table.size());
  bool onlyOthers = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyOthers || !isOption(arg)) {
      // The stored view points into the caller's `args`, which must outlive the result.
      sorted.others.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOthers = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without '=' the position is npos and substr yields the whole argument.
    const std::size_t row = RowOf(table, arg.substr(0, equals));
    if (row == table.size() || (!table[row].takesValue && equals != std::string::npos)) {
      return Refusal{"", "unknown option " + Quoted(arg), ""};
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (table[row].takesValue) {
      if (i + 1 >= args.size())
        return Refusal{"", std::string(table[row].name) + " needs a value", ""};
      // Advancing i consumes the next argument unexamined, so a value may itself look like an
      // option, even "--".
      value = args[++i];
    }
    sorted.values[row] = value;
  }
  return sorted;
}

}  // namespace quembly
