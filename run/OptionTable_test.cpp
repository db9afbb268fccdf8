#include "run/OptionTable.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

namespace quembly {
namespace {

const std::vector<OptionName> kTable = {{"--dir", true}, {"--help", false}};

bool StartsWithDash(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-';
}

// Each argument read by a table of one option with a value and one switch: "--" ends the
// options, so that what follows it is read as it is, however it looks.
TEST(OptionTableTest, ArgumentsAreSortedByTheTableAndDashDashEndsTheOptions) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> others;
    std::optional<std::string> dir;
    bool help;
    const char* refusal;  // "" for none
  } cases[] = {
      {{"--dir", "a", "x"}, {"x"}, "a", false, ""},
      {{"--dir=a=b", "-h"}, {}, "a=b", true, ""},
      {{"--", "--dir"}, {"--dir"}, std::nullopt, false, ""},
      {{"x", "--", "--help", "--"}, {"x", "--help", "--"}, std::nullopt, false, ""},
      {{"--dir", "a", "--dir", "b"}, {}, "b", false, ""},
      {{"--dir"}, {}, std::nullopt, false, "--dir needs a value"},
      {{"--help=1"}, {}, std::nullopt, false, "unknown option '--help=1'"},
      {{"--di", "a"}, {}, std::nullopt, false, "unknown option '--di' (did you mean --dir?)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    const auto sorted = SortArguments(kTable, c.args, StartsWithDash);
    if (const auto* refusal = std::get_if<Refusal>(&sorted)) {
      EXPECT_EQ(refusal->reason, c.refusal);
      continue;
    }
    ASSERT_EQ(std::string(c.refusal), "");
    const SortedArguments& read = std::get<SortedArguments>(sorted);
    EXPECT_EQ(std::vector<std::string>(read.others.begin(), read.others.end()), c.others);
    EXPECT_EQ(read.values[0], c.dir);
    EXPECT_EQ(read.values[1].has_value(), c.help);
  }
}

// A near miss is answered with the option it most likely meant; a name near none, or near two
// alike, with none.
TEST(OptionTableTest, ANearMissSuggestsTheOptionItMeant) {
  const std::vector<OptionName> table = {{"--dir", true},      {"--name", true},
                                         {"--numbers", false}, {"--colours", false},
                                         {"--license", true},  {"--layout", true}};
  const struct {
    const char* typed;
    const char* meant;
  } cases[] = {
      {"--dri", "--dir"},
      {"--Dir", "--dir"},
      {"-dir", "--dir"},
      {"-n", "--name"},
      {"--colors", "--colours"},
      {"--licence", "--license"},
      {"--layuot", "--layout"},
      {"--nmae", "--name"},
      {"--frobnicate", ""},
      {"-q", ""},
      {"--xy", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NearestOption(table, c.typed), c.meant) << c.typed;
  const auto refused = SortArguments(table, {"--dri", "a"}, StartsWithDash);
  ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
  EXPECT_EQ(std::get<Refusal>(refused).reason, "unknown option '--dri' (did you mean --dir?)");
}

}  // namespace
}  // namespace quembly
