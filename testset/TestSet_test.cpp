#include "testset/TestSet.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "partition/CaseDraw.h"
#include "testing/QuemblyGenRun.h"
#include "testset/CaseClasses.h"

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

// What --coverage says of each class: "lines 1, 4" or "line 3" for one the list meets, "missing"
// for one it misses; and its summary line.
std::map<std::string, std::string> CoverageOf(const std::string& list, int& status,
                                              std::string* summary = nullptr) {
  const Result r = Gen({"--coverage", "-"}, list);
  status = r.status;
  std::map<std::string, std::string> said;
  const std::vector<std::string> lines = Lines(r.out);
  if (summary != nullptr && !lines.empty()) *summary = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t missing = line.find("  # missing: ");
    if (missing == std::string::npos) {
      const std::size_t colon = line.rfind(": ");
      said[line.substr(0, colon)] = line.substr(colon + 2);
      continue;
    }
    std::istringstream names(line.substr(missing + 13));
    for (std::string name; std::getline(names, name, ';');) {
      if (name[0] == ' ') name.erase(0, 1);
      said[name] = "missing";
    }
  }
  return said;
}

// The suggested list meets every class, and without the cases of any one class, exactly the
// classes that only those cases met are missing.
TEST(TestSetTest, TheSuggestedListMeetsEveryClassAndEachCaseCounts) {
  const Result suggested = Gen({"--suggest"});
  ASSERT_EQ(suggested.status, 0);
  EXPECT_EQ(suggested.out, Gen({"--suggest"}).out);  // the same every time
  const std::vector<std::string> lines = Lines(suggested.out);
  std::size_t cases = 0;
  for (const std::string& line : lines)
    cases += line[0] != '#' ? 1 : 0;
  EXPECT_EQ(cases, SuggestCases().size());

  int status = -1;
  std::string summary;
  const std::map<std::string, std::string> all = CoverageOf(suggested.out, status, &summary);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(summary, std::to_string(AllClasses().size()) + " of " +
                         std::to_string(AllClasses().size()) + " classes met");
  ASSERT_EQ(all.size(), AllClasses().size());
  for (const auto& [name, meeting] : all)
    EXPECT_NE(meeting, "missing") << name;

  for (const std::string& name : AllClasses()) {
    SCOPED_TRACE(name);
    // The list without the cases whose comment names the class (their lines left blank, so
    // that the others keep their line numbers), and the classes they alone met.
    std::string list;
    std::set<std::string> removed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t comment = lines[i].find("# ");
      const std::string covers = "; " + lines[i].substr(comment + 2) + ";";
      if (lines[i][0] != '#' && covers.find("; " + name + ";") != std::string::npos) {
        removed.insert(std::to_string(i + 1));
        list += "\n";
      } else {
        list += lines[i] + "\n";
      }
    }
    ASSERT_FALSE(removed.empty());
    std::set<std::string> expected;
    for (const auto& [other, meeting] : all) {
      std::istringstream numbers(meeting.substr(meeting.find(' ') + 1));  // "line 3", "lines 1, 4"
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

// --coverage of a short list: the summary, the lines of the list (comments and blank lines
// counted), and for what it misses lines that, added to the list as they are, leave nothing
// missing.
TEST(TestSetTest, CoverageNamesLinesAndTheCasesToAdd) {
  const std::string list = "# two boards\n2 3 5000\n\n7 9 16  # the window's\n2 3 5000\n";
  const Result r = Gen({"--coverage", "-"}, list);
  EXPECT_EQ(r.status, 4);
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  std::size_t met = 0;
  std::string added;
  for (const std::string& line : lines) {
    if (line.find("  # missing: ") != std::string::npos) added += line + "\n";
    met += line.find(": line") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(lines.front(),
            std::to_string(met) + " of " + std::to_string(AllClasses().size()) + " classes met");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "2 rows, above F: lines 2, 5"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "5x9 corner exchanged, merge step: line 4"),
            lines.end());
  const Result whole = Gen({"--coverage", "-"}, list + added);
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(Lines(whole.out).front(), std::to_string(AllClasses().size()) + " of " +
                                          std::to_string(AllClasses().size()) + " classes met");
}

// The suggested list comes in order of n, m and k, each case once.
TEST(TestSetTest, TheSuggestedListIsInOrderOfNMAndK) {
  const std::vector<SuggestedCase>& cases = SuggestCases();
  for (std::size_t i = 1; i < cases.size(); ++i) {
    const BoardInput &a = cases[i - 1].input, &b = cases[i].input;
    EXPECT_LT(std::tie(a.n, a.m, a.k), std::tie(b.n, b.m, b.k)) << i;
  }
}

// The list and the classes that the build compiled in are those a fresh making gives.
TEST(TestSetTest, TheBuiltTableIsAFreshMaking) {
  const TestSetTable fresh = MakeTestSetTable();
  EXPECT_EQ(fresh.classes, AllClasses());
  ASSERT_EQ(fresh.cases.size(), SuggestCases().size());
  for (std::size_t i = 0; i < fresh.cases.size(); ++i) {
    const SuggestedCase& built = SuggestCases()[i];
    EXPECT_EQ(fresh.cases[i].input.n, built.input.n) << i;
    EXPECT_EQ(fresh.cases[i].input.m, built.input.m) << i;
    EXPECT_EQ(fresh.cases[i].input.k, built.input.k) << i;
    EXPECT_EQ(fresh.cases[i].covers, built.covers) << i;
  }
}

// A lower bound on any list that meets every class: each case meets one class of a plan and a
// limit, and one residue at most, and only on a board laid in full (F or above). So the classes
// of a limit below F each need a case of their own, and the full boards must number at least
// the residues and the full classes. The greedy list keeps within a third of it.
TEST(TestSetTest, TheSuggestedListIsNearItsLowerBound) {
  const std::set<std::string> all(AllClasses().begin(), AllClasses().end());
  std::size_t belowFull = 0, full = 0, residues = 0;
  for (const Plan plan : kPlans) {
    for (const bool exchanged : {false, true}) {
      for (const LimitRegime limit : kLimits) {
        const BoardClass planClass{plan, exchanged, Plan::Standard, false, limit, 0, {}};
        if (all.count(PlanClassName(planClass)) == 0) continue;
        const bool laidInFull = limit == LimitRegime::Full || limit == LimitRegime::AboveFull;
        ++(laidInFull ? full : belowFull);
      }
    }
  }
  for (int a = 0; a < 6; ++a) {
    for (int b = 0; b < 6; ++b)
      residues += all.count(ResidueClassName(a, b));
  }
  const std::size_t bound = belowFull + std::max(full, residues);
  EXPECT_GE(SuggestCases().size(), bound);
  EXPECT_LE(SuggestCases().size(), bound + bound / 3) << "the lower bound is " << bound;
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
  // Every class of a plan and a limit, each as many times as asked.
  std::set<std::string> planClasses;
  for (const SuggestedCase& c : SuggestCases())
    planClasses.insert(ClassesOf(c.input).front());
  EXPECT_EQ(perClass.size(), planClasses.size());
  for (const auto& [name, count] : perClass)
    EXPECT_EQ(count, 2) << name;
  // Within a class's range, not from the limits the candidates try: a cut short or merged board
  // takes a k between them, and one above F any k up to 2^31 - 1.
  std::size_t untried = 0;
  for (const SuggestedCase& c : drawn) {
    const std::vector<std::int32_t> tried = LimitsToTry(c.input.m, c.input.n, false);
    untried += std::find(tried.begin(), tried.end(), c.input.k) == tried.end() ? 1 : 0;
  }
  EXPECT_GT(untried, drawn.size() / 2);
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
  // Each drawn by the packages' generator's own draw, none taken from the candidates instead.
  std::map<std::string, std::uint64_t> index;
  for (const SuggestedCase& c : drawn) {
    const BoardClass known = ClassOfBoard(c.input.m, c.input.n, c.input.k);
    const DrawnCase again =
        DrawCaseOfClass(7, {known.plan, known.exchanged, known.limit}, index[c.covers]++);
    EXPECT_TRUE(again.found && again.n == c.input.n && again.m == c.input.m && again.k == c.input.k)
        << c.covers;
  }
  EXPECT_FALSE(same(drawn, RandomCases(8, 2)));
  EXPECT_TRUE(RandomCases(7, 0).empty());
}

// Each family of classes on a case that shows it; cases are m, n, k.
// The class list is every class that some case meets, by the classes of the cases themselves
// and not by the list of names the table is made from: a family of names left out of that list
// (the six of n mod 6 = 5, say) would otherwise leave the list and the table agreeing.
TEST(TestSetTest, TheClassListIsEveryClassThatSomeCaseMeets) {
  std::set<std::string> met;
  for (std::int32_t n = 2; n <= 100; ++n) {
    for (std::int32_t m = 3; m <= 100; ++m) {
      for (const std::int32_t k : LimitsToTry(m, n, false)) {
        for (const std::string& name : ClassesOf({m, n, k}))
          met.insert(name);
      }
    }
  }
  EXPECT_EQ(met, std::set<std::string>(AllClasses().begin(), AllClasses().end()));
}

// What the README says of the list is what the list is: its count of cases and of classes.
TEST(TestSetTest, TheReadmeCountsTheListAsItIs) {
  std::ifstream readme(QUEMBLY_README);
  std::istringstream text(std::string((std::istreambuf_iterator<char>(readme)), {}));
  // "The list has 100 cases for 193 classes", the line broken anywhere: its last eight words.
  std::vector<std::string> words;
  bool found = false;
  for (std::string word; !found && text >> word;) {
    words.push_back(word);
    const std::size_t n = words.size();
    found = n >= 8 && words[n - 8] == "The" && words[n - 7] == "list" && words[n - 6] == "has" &&
            words[n - 4] == "cases" && words[n - 3] == "for" &&
            words[n - 1].rfind("classes", 0) == 0;
  }
  ASSERT_TRUE(found) << "the README no longer counts the list";
  const std::size_t n = words.size();
  EXPECT_EQ(words[n - 5], std::to_string(SuggestCases().size()));
  EXPECT_EQ(words[n - 2], std::to_string(AllClasses().size()));
}

TEST(TestSetTest, TheClassesOfACase) {
  const struct {
    BoardInput input;
    std::vector<std::string> classes;
  } cases[] = {
      {{9, 5, 15},
       {"5x9 corner exchanged, full", "5x9 corner exchanged: blocks in no region",
        "n mod 6 = 5, m mod 6 = 3"}},
      {{3, 2, 0},
       {"2 rows, empty",  // an empty board is on no edge that matters
        "2 rows: the limit stops before the first block"}},
      {{3, 2, 5000}, {"2 rows, above F", "n 2", "m 3"}},
      // Two and three rows have no residues: their plans are the same for every length.
      {{3, 3, INT32_MAX}, {"3 rows, above F", "3 rows, k 2147483647", "m 3"}},
      // The fallback of each corner plan, named by what its board lacks.
      {{7, 7, 1},
       {"fallback, k 1", "merge step: no hit",
        "fallback: the limit stops in the middle of region 1",
        "fallback from the 19-cell corner: k below 6"}},
      {{4, 4, 4}, {"fallback, F - 1", "fallback from the 4x4 corner: k below 5"}},
      {{3, 9, 6},
       {"fallback, cut short", "fallback: the limit stops at the end of region 1",
        "fallback from the 5x9 corner: m below 4", "m 3"}},
      // The two-row plan's starting block, laid or left out by the limit.
      {{5, 2, 3}, {"2 rows, full", "2 rows: starting block laid", "n 2"}},
      {{5, 2, 2}, {"2 rows, F - 1", "2 rows: starting block left out by the limit", "n 2"}},
      // A fix-up laid, or skipped by the limit.
      {{5, 7, 10},
       {"standard, F - 1", "fix-up piece of n mod 6 = 1, m mod 6 = 5: skipped by the limit"}},
      {{5, 5, 9},
       {"standard, above F", "fix-up block of n mod 6 = 5, m mod 6 = 5: laid",
        "standard: blocks in regions 1, 2 and 3", "n mod 6 = 5, m mod 6 = 5"}},
      {{5, 5, 4},
       {"standard, cut short", "fix-up block of n mod 6 = 5, m mod 6 = 5: skipped by the limit",
        "standard: the limit stops at the end of region 2"}},
      // The merge step, where the limit stops, a piece the limit split.
      {{9, 5, 10},
       {"5x9 corner exchanged, merge step", "merge step: into the hit's neighbour",
        "5x9 corner: the limit stops in the middle of the corner's blocks",
        "5x9 corner exchanged: a piece the limit split, mended"}},
      {{7, 4, 6},
       {"4x4 corner, merge step", "merge step: into the hit's neighbour",
        "4x4 corner: the limit stops in the middle of region 1"}},
      // The regions a plan lays, and the ends of k.
      {{7, 15, 35},
       {"5x9 corner, full", "5x9 corner: blocks in regions 1, 2 and 3",
        "n mod 6 = 3, m mod 6 = 1"}},
      {{3, 2, INT32_MIN},
       {"2 rows, empty", "merge step: no hit", "2 rows: the limit stops before the first block",
        "2 rows, k -2147483648"}},
      {{100, 100, INT32_MAX},
       {"4x4 corner, above F", "4x4 corner: blocks in regions 1 and 2", "4x4 corner, k 2147483647",
        "n mod 6 = 4, m mod 6 = 4", "n 100", "m 100", "100 by 100"}},
      // The 100 by 100 board counts only laid in full; cut by the limit it is on the edges alone.
      {{100, 100, 100},
       {"4x4 corner, merge step", "merge step: into the hit's neighbour",
        "4x4 corner: the limit stops in the middle of region 1", "n 100", "m 100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.input.n << " " << c.input.m << " " << c.input.k);
    EXPECT_EQ(ClassesOf(c.input), c.classes);
  }
}

}  // namespace
}  // namespace quembly
