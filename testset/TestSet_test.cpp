#include "testset/TestSet.h"

#include <climits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/QuemblyGenRun.h"

namespace quembly {
namespace {

using Result = GenResult;

Result Gen(const std::vector<std::string>& args, const std::string& input = "") {
  return RunQuemblyGen(args, input);
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// What --coverage says of each class: the cases that meet it, or "missing".
std::map<std::string, std::string> CoverageOf(const std::string& list, int& status) {
  const Result r = Gen({"--coverage", "-"}, list);
  status = r.status;
  std::map<std::string, std::string> said;
  for (const std::string& line : Lines(r.out)) {
    const std::size_t colon = line.rfind(": ");
    said[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return said;
}

// The suggested list meets every class, and without the cases of any one class, exactly the
// classes that only those cases met are missing.
TEST(TestSetTest, TheSuggestedListMeetsEveryClassAndEachCaseCounts) {
  const Result suggested = Gen({"--suggest"});
  ASSERT_EQ(suggested.status, 0);
  EXPECT_EQ(suggested.out, Gen({"--suggest"}).out);  // the same every time
  std::vector<std::string> cases;
  for (const std::string& line : Lines(suggested.out)) {
    if (line[0] != '#') cases.push_back(line);
  }
  EXPECT_EQ(cases.size(), SuggestCases().size());

  int status = -1;
  const std::map<std::string, std::string> all = CoverageOf(suggested.out, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(all.size(), AllClasses().size());
  for (const auto& [name, meeting] : all)
    EXPECT_NE(meeting, "missing") << name;

  for (const std::string& name : AllClasses()) {
    SCOPED_TRACE(name);
    // The list without the cases whose comment names the class, and the classes they alone met.
    std::string list;
    std::set<std::string> removed;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::string covers = "; " + cases[i].substr(cases[i].find("# ") + 2) + ";";
      if (covers.find("; " + name + ";") != std::string::npos) {
        removed.insert(std::to_string(i + 1));
      } else {
        list += cases[i] + "\n";
      }
    }
    ASSERT_FALSE(removed.empty());
    std::set<std::string> expected;
    for (const auto& [other, meeting] : all) {
      std::istringstream numbers(meeting);
      bool alone = true;
      for (std::string number; std::getline(numbers, number, ',');) {
        if (number[0] == ' ') number.erase(0, 1);
        alone = alone && removed.count(number) != 0;
      }
      if (alone) expected.insert(other);
    }
    const std::map<std::string, std::string> without = CoverageOf(list, status);
    std::set<std::string> missing;
    for (const auto& [other, meeting] : without) {
      if (meeting == "missing") missing.insert(other);
    }
    EXPECT_EQ(status, 4);
    EXPECT_EQ(missing, expected);
    EXPECT_EQ(missing.count(name), 1u);
  }
}

// Drawn cases: as many of each class as asked, each of the class its comment names, the same
// for the same seed and others for another.
TEST(TestSetTest, DrawnCasesOfEachClassBySeed) {
  const std::vector<SuggestedCase> drawn = RandomCases(7, 2);
  std::map<std::string, int> perClass;
  for (const SuggestedCase& c : drawn) {
    const std::string name = c.covers.substr(std::string("drawn: ").size());
    ++perClass[name];
    EXPECT_EQ(ClassesOf(c.input).front(), name)
        << c.input.n << " " << c.input.m << " " << c.input.k;
  }
  EXPECT_GT(perClass.size(), 40u);
  for (const auto& [name, count] : perClass)
    EXPECT_LE(count, 2) << name;
  const auto same = [](const std::vector<SuggestedCase>& a, const std::vector<SuggestedCase>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].input.n != b[i].input.n || a[i].input.m != b[i].input.m ||
          a[i].input.k != b[i].input.k) {
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(same(drawn, RandomCases(7, 2)));
  EXPECT_FALSE(same(drawn, RandomCases(8, 2)));
  EXPECT_TRUE(RandomCases(7, 0).empty());
}

TEST(TestSetTest, TheClassesOfACase) {
  const struct {
    BoardInput input;
    std::vector<std::string> classes;
  } cases[] = {
      {{9, 5, 10}, {"5x9 corner exchanged, merge step"}},
      {{9, 5, 15}, {"5x9 corner exchanged, full", "n mod 6 = 5, m mod 6 = 3"}},
      {{3, 2, 0}, {"2 rows, empty"}},  // an empty board is on no edge that matters
      {{3, 2, 5000}, {"2 rows, above F", "n 2", "m 3"}},
      {{100, 100, INT32_MAX},
       {"4x4 corner, above F", "n mod 6 = 4, m mod 6 = 4", "n 100", "m 100", "100 by 100",
        "k 2147483647"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClassesOf(c.input), c.classes);
}

}  // namespace
}  // namespace quembly
