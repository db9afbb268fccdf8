#include "run/OptionTable.h"

#include <algorithm>
#include <utility>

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

// The edit distance of `a` and `b`, a swap of two letters side by side one edit (so that
// "--dri" is one from "--dir").
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

// `name` in the other spelling of English where it has one: "--colors" for "--colours".
std::string OtherSpelling(std::string name) {
  static const std::pair<const char*, const char*> kSpellings[] = {
      {"colours", "colors"}, {"colour", "color"}, {"licence", "license"}};
  for (const auto& [british, american] : kSpellings) {
    for (const auto& [from, to] : {std::pair{british, american}, std::pair{american, british}}) {
      const std::size_t at = name.find(from);
      if (at != std::string::npos) return name.replace(at, std::string(from).size(), to);
    }
  }
  return name;
}

}  // namespace

std::string LowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string NearestOption(const std::vector<OptionName>& table, const std::string& name) {
  // No option is long: a long argument is near none, and costs no table of distances.
  if (name.size() > 64) return "";
  const std::string lowered = LowerCase(name);
  // The same name in another case or spelling, or with one dash for two.
  for (const OptionName& row : table) {
    const std::string option = row.name;
    if (lowered == option || OtherSpelling(lowered) == option || "-" + lowered == option)
      return option;
  }
  // One dash and the start of a name ("-n" for "--name"): the shortest option it starts.
  std::string best;
  if (lowered.size() >= 2 && lowered[0] == '-' && lowered[1] != '-') {
    for (const OptionName& row : table) {
      const std::string option = row.name;
      if (option.compare(0, lowered.size() + 1, "-" + lowered) == 0 &&
          (best.empty() || option.size() < best.size()))
        best = option;
    }
    if (!best.empty()) return best;
  }
  // The nearest name within two edits, where one alone is nearest.
  std::size_t nearest = 3;
  bool tied = false;
  for (const OptionName& row : table) {
    const std::size_t distance = EditDistance(lowered, row.name);
    if (distance < nearest) {
      nearest = distance, best = row.name, tied = false;
    } else if (distance == nearest) {
      tied = true;
    }
  }
  return tied ? "" : best;
}

std::variant<SortedArguments, Refusal> SortArguments(const std::vector<OptionName>& table,
                                                     const std::vector<std::string>& args,
                                                     bool (*isOption)(const std::string& arg)) {
  SortedArguments sorted;
  sorted.values.resize(table.size());
  bool onlyOthers = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyOthers || !isOption(arg)) {
      sorted.others.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOthers = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    const std::size_t row = RowOf(table, arg.substr(0, equals));
    if (row == table.size() || (!table[row].takesValue && equals != std::string::npos)) {
      const std::string near =
          row == table.size() ? NearestOption(table, arg.substr(0, equals)) : std::string();
      return Refusal{
          "",
          "unknown option " + Quoted(arg) + (near.empty() ? "" : " (did you mean " + near + "?)"),
          ""};
    }
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (table[row].takesValue) {
      if (i + 1 >= args.size())
        return Refusal{"", std::string(table[row].name) + " needs a value", ""};
      value = args[++i];
    }
    sorted.values[row] = value;
  }
  return sorted;
}

}  // namespace quembly
