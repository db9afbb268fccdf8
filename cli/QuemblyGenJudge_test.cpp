// quembly-gen in a judge system's pipeline: the reference solution, the input validator, the
// package layouts, names that sort, BASE.in and BASE.ans, line ends and the one-file solution.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/QuemblyGen.h"
#include "judge/AnswerCheck.h"
#include "judge/EmittedSources.h"
#include "judge/Solve.h"
#include "judge/ValidateInput.h"
#include "run/VersionText.h"
#include "testing/QuemblyGenRun.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;

using Result = GenResult;

Result Gen(const std::vector<std::string>& args, const std::string& input = "") {
  return RunQuemblyGen(args, input);
}

TEST(SolveModeTest, TheBoardOnStandardOutputAndNothingElse) {
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--solve"}, "2 3\n5000\n", 0, "1 1 2\n1 2 2\n", ""},
      {{"--solve"}, "2 3\r\n5000\r\n", 0, "1 1 2\n1 2 2\n", ""},
      {{"--solve", "--eol", "crlf"}, "2 3 5000", 0, "1 1 2\r\n1 2 2\r\n", ""},
      {{"--solve"}, "2 3\n-1\n", 0, "0 0 0\n0 0 0\n", ""},
      {{"--solve"},
       "2 3\n",
       2,
       "",
       "quembly-gen: standard input: expected three numbers N M K, found no K\n"},
      {{"--solve"},
       "3 2\n5\n",
       2,
       "",
       "quembly-gen: standard input: M: 2 is out of range (3 to 100)\n"},
      {{"--solve"},
       "2 3\n5\nextra\n",
       2,
       "",
       "quembly-gen: standard input: more than three numbers: 'extra' after K\n"},
      // Read as a stream: blanks of any length before the case.
      {{"--solve"}, std::string(kMaxCaseInput + 1, ' ') + "2 3\n5\n", 0, "1 1 2\n1 2 2\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input.substr(0, 20)));
    const Result r = Gen(c.args, c.input);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(SolveModeTest, WritesNoFile) {
  ScratchDir dir;
  const fs::path home = fs::current_path();
  fs::current_path(dir.Path());
  const Result r = Gen({"--solve"}, "4 7\n5000\n");
  fs::current_path(home);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ValidateModeTest, StatusesAndTheWhereAndWhat) {
  const std::string overLong = "2 3\n5000\n" + std::string(kMaxCaseInput, '\n');
  const struct {
    std::vector<std::string> args;
    std::string input;
    int status;
    const char* err;
  } cases[] = {
      {{"--validate"}, "2 3\n5000\n", 0, ""},
      {{"--validate"}, overLong, 3, "quembly-gen: standard input: longer than any valid input\n"},
      {{"--validate", "--kattis"},
       overLong,
       43,
       "quembly-gen: standard input: longer than any valid input\n"},
      // The window's own qb.in: the refusal says what takes it.
      {{"--validate"},
       "2 3\r\n5000\r\n",
       3,
       "quembly-gen: standard input:1:4: expected a line end after m, found a carriage return\n"
       "quembly-gen: its lines end with CR LF, as the window writes them; --allow-crlf takes "
       "them\n"},
      // A carriage return that CR LF would not explain gets no such word.
      {{"--validate"},
       "2 3\r\n5000\r\r\n",
       3,
       "quembly-gen: standard input:1:4: expected a line end after m, found a carriage return\n"},
      {{"--validate", "--allow-crlf"}, "2 3\r\n5000\r\n", 0, ""},
      {{"--validate", "--allow-crlf", "--kattis"}, "2 3\n5000\n", 42, ""},
      {{"--validate", "--kattis"}, "2 3\n5000\n", 42, ""},
      {{"--validate"},
       "2  3\n5000\n",
       3,
       "quembly-gen: standard input:1:3: more than one blank between n and m\n"},
      {{"--validate", "--kattis"},
       "2 3\n5000",
       43,
       "quembly-gen: standard input:2:5: expected a line end after k, found the end of the "
       "input\n"},
  };
  for (const auto& c : cases) {
    const Result r = Gen(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.input.substr(0, 20);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

class LayoutTest : public testing::Test {
 protected:
  Result Batch(const std::string& list, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--batch", "-", "--dir", dir.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Gen(args, list);
  }
  ScratchDir dir;
};

TEST_F(LayoutTest, EachLayoutWritesOnlyItsCasesFilesAndLeavesOthersAlone) {
  const struct {
    const char* layout;
    const char* folder;  // where a setter's own file waits, untouched
    std::set<std::string> names;
    const char* firstInput;
    const char* firstInputBytes;
  } cases[] = {
      {"plain",
       "",
       {"qb.01.in", "qb.01.out", "qb.02.in", "qb.02.out", "mine"},
       "qb.01.in",
       "2 3\r\n5000\r\n"},
      {"kattis",
       "data/secret",
       {"01.in", "01.ans", "02.in", "02.ans", "mine"},
       "data/secret/01.in",
       "2 3\n5000\n"},
      {"polygon", "tests", {"01", "01.a", "02", "02.a", "mine"}, "tests/01", "2 3\n5000\n"},
      {"cms", "input", {"input0.txt", "input1.txt", "mine"}, "input/input0.txt", "2 3\n5000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ScratchDir fresh;
    fs::create_directories(fresh.Path() / c.folder);
    WriteFile((fresh.Path() / c.folder / "mine").string(), "the setter's");
    const Result r = Gen({"--batch", "-", "--dir", fresh.Path().string(), "--layout", c.layout},
                         "2 3 5000\n4 7 5000\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FolderNames(fresh.Path() / c.folder), c.names);
    EXPECT_EQ(ReadFile((fresh.Path() / c.firstInput).string()), c.firstInputBytes);
    EXPECT_EQ(ReadFile((fresh.Path() / c.folder / "mine").string()), "the setter's");
    // Every input the layout holds passes the validator: the plain layout's, with CR LF, as the
    // window's qb.in does.
    const InputLineEnds ends =
        std::string(c.layout) == "plain" ? InputLineEnds::LfOrCrLf : InputLineEnds::Lf;
    for (const auto& entry : fs::recursive_directory_iterator(fresh.Path())) {
      const std::string name = entry.path().filename().string();
      const bool input =
          name.find(".in") != std::string::npos || name.rfind("input", 0) == 0 ||
          (std::string(c.layout) == "polygon" && name.find('.') == std::string::npos);
      if (entry.is_regular_file() && input && name != "mine") {
        EXPECT_EQ(RefusalText(ValidateInput(ReadFile(entry.path().string()), ends)), "") << name;
      }
    }
  }
}

TEST_F(LayoutTest, AnswersAndLineEnds) {
  ASSERT_EQ(Batch("2 3 5000\n", {"--layout", "kattis"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "data/secret/01.ans"), "1 1 2\n1 2 2\n");
  ASSERT_EQ(Batch("2 3 5000\n", {"--layout=polygon", "--eol", "crlf"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "tests/01.a"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(ReadFile(dir / "tests/01"), "2 3\r\n5000\r\n");
  const Result cms = Batch("2 3 5000\n2 3 1\n", {"--layout", "cms"});
  EXPECT_EQ(cms.out, "0 2 3 5000 2\n1 2 3 1 1\n");  // the number in the files' names
  EXPECT_EQ(ReadFile(dir / "output/output1.txt"), "0 0 1\n0 1 1\n");
  ASSERT_EQ(Batch("2 3 5000\n", {"--eol", "lf"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "qb.01.out"), "1 1 2\n1 2 2\n");
}

// The case number in a file's name, as the layout writes it.
int CaseOf(const std::string& name) {
  const std::size_t digits = name.find_first_of("0123456789");
  return std::stoi(name.substr(digits));
}

TEST_F(LayoutTest, NamesSortInCaseOrderAsLsListsThem) {
  const struct {
    const char* layout;
    int cases;
    std::vector<const char*> folders;
  } cases[] = {
      {"plain", 101, {""}},
      {"kattis", 101, {"data/secret"}},
      {"polygon", 99, {"tests"}},
      {"plain", 10, {""}},  // exactly ten: 01 ... 10
      // CMS reads inputI.txt by number, unpadded; ten cases still list in order.
      {"cms", 10, {"input", "output"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layout << ", " << c.cases << " cases");
    ScratchDir fresh;
    std::string list;
    for (int i = 0; i < c.cases; ++i)
      list += "2 3 " + std::to_string(i + 1) + "\n";
    ASSERT_EQ(
        Gen({"--batch", "-", "--dir", fresh.Path().string(), "--layout", c.layout}, list).status,
        0);
    for (const char* folder : c.folders) {
      const std::set<std::string> names = FolderNames(fresh.Path() / folder);
      // Both files of a case share a folder, except in cms.
      ASSERT_EQ(names.size(), (c.folders.size() == 1 ? 2u : 1u) * c.cases);
      // std::set orders bytes as LC_ALL=C ls does.
      std::vector<int> order;
      for (const std::string& name : names)
        order.push_back(CaseOf(name));
      EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
      EXPECT_EQ(order.front(), std::string(c.layout) == "cms" ? 0 : 1);
      EXPECT_EQ(order.back(), std::string(c.layout) == "cms" ? c.cases - 1 : c.cases);
    }
  }
}

// Polygon numbers its tests with two digits at least, whatever their count (01 ... 99, then
// 100), and CMS's polygon loader looks for tests/01: the layout names them so, though past 99
// they no longer sort as ls lists them.
TEST_F(LayoutTest, PolygonNamesTestsAsPolygonDoes) {
  std::string list;
  for (int i = 0; i < 101; ++i)
    list += "2 3 " + std::to_string(i + 1) + "\n";
  ASSERT_EQ(Gen({"--batch", "-", "--dir", dir.Path().string(), "--layout", "polygon"}, list).status,
            0);
  const std::set<std::string> names = FolderNames(dir / "tests");
  for (const char* name : {"01", "01.a", "09", "99", "100", "101.a"})
    EXPECT_EQ(names.count(name), 1u) << name;
  EXPECT_EQ(names.count("001"), 0u);
  EXPECT_EQ(names.size(), 202u);
}

TEST_F(LayoutTest, AFolderThatCannotBeMadeIsAFileErrorBeforeAnyCase) {
  WriteFile(dir / "data", "a file where the folder should go");
  const Result r = Batch("2 3 5000\n", {"--layout", "kattis"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quembly-gen: " + dir / "data" + ": File not found\n");
}

TEST(NameOptionTest, WritesBaseInAndBaseAnsWithLfAndPrintsNothing) {
  ScratchDir dir;
  const Result r = Gen({"4", "7", "5000", "--dir", dir.Path().string(), "--name", "testcase"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"testcase.ans", "testcase.in"}));
  EXPECT_EQ(ReadFile(dir / "testcase.in"), "4 7\n5000\n");
  EXPECT_EQ(ReadFile(dir / "testcase.ans").substr(0, 14), "6 6 7 1 1 5 5\n");

  ASSERT_EQ(Gen({"2", "3", "5", "--dir", dir.Path().string(), "--name=s", "--eol=crlf"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "s.in"), "2 3\r\n5\r\n");
}

TEST(LineEndOptionTest, OneCaseInLf) {
  ScratchDir dir;
  const Result r = Gen({"2", "3", "5000", "--dir", dir.Path().string(), "--eol", "lf"});
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 3\n5000\n");
  EXPECT_EQ(ReadFile(dir / "qb.out"), "1 1 2\n1 2 2\n");
}

TEST(EmitSolutionTest, PrintsTheOneFileSolution) {
  const Result r = Gen({"--emit-solution"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, SolutionSource());
  EXPECT_EQ(r.out.rfind("// quembly-solution.cpp: the reference solution", 0), 0u);
  EXPECT_NE(r.out.find(std::string("Quembly ") + VersionNumber() + " "), std::string::npos);
  EXPECT_EQ(r.out.find("#include \""), std::string::npos);  // nothing outside the one file
  EXPECT_NE(r.out.find("int main()"), std::string::npos);
}

// Each validator and checker, for the judge system asked for: the one file the build made, which
// names no header but the standard library's and, for testlib, testlib.h.
TEST(EmitSolutionTest, PrintsEachValidatorAndChecker) {
  const struct {
    std::vector<std::string> args;
    std::string_view source;
    const char* opening;
    bool testlib;
  } cases[] = {
      {{"--emit-validator"}, KattisValidatorSource(), "// quembly-validator.cpp: ", false},
      {{"--emit-validator", "--format", "kattis"},
       KattisValidatorSource(),
       "// quembly-validator",
       false},
      {{"--emit-validator", "--format=testlib"},
       TestlibValidatorSource(),
       "// quembly-validator",
       true},
      {{"--emit-checker"}, KattisCheckerSource(), "// quembly-checker.cpp: ", false},
      {{"--emit-checker", "--format", "testlib"},
       TestlibCheckerSource(),
       "// quembly-checker",
       true},
      {{"--emit-checker", "--format", "cms"}, CmsCheckerSource(), "// quembly-checker", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Result r = Gen(c.args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.source);
    EXPECT_EQ(r.out.rfind(c.opening, 0), 0u);
    const std::size_t quoted = r.out.find("#include \"");
    EXPECT_EQ(quoted == std::string::npos ? "" : r.out.substr(quoted, 20),
              c.testlib ? "#include \"testlib.h\"" : "");
    EXPECT_NE(r.out.find("int main("), std::string::npos);
  }
  EXPECT_NE(KattisCheckerSource(), TestlibCheckerSource());
  EXPECT_NE(KattisCheckerSource(), CmsCheckerSource());
}

// Boards whose limit cut the 5x9 corner short once left piece 5 in two parts, which every
// judge's checker refuses; they are mended, and the package's own checker takes every answer.
TEST(PackageTest, ABoardTheLimitWouldSplitIsMendedAndTheCheckerTakesIt) {
  ScratchDir dir;
  const Result r = Gen({"--package", "kattis", "--dir", dir / "p", "--batch", "-"},
                       "5 9 10\n7 9 12\n5 15 11\n9 9 15\n");
  ASSERT_EQ(r.status, 0) << r.err;
  int answers = 0;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "p" / "data" / "secret")) {
    if (entry.path().extension() != ".ans") continue;
    const std::string answer = ReadFile(entry.path().string());
    std::istringstream input(ReadFile(fs::path(entry.path()).replace_extension(".in").string()));
    int n = 0, m = 0;
    input >> n >> m;
    EXPECT_EQ(CheckAnswer(n, m, PiecesOfAnswer(answer), answer), "") << entry.path();
    ++answers;
  }
  EXPECT_EQ(answers, 4);
}

// --time-limit and --memory-limit reach every format's metadata, when a package is made and,
// in the setter's kept files, on a rerun; without them the packages keep their defaults.
TEST(PackageTest, TheLimitsReachEveryFormatsMetadata) {
  ScratchDir dir;
  const struct {
    const char* format;
    const char* file;
    std::vector<std::string> made;   // with 2.5 s and 512 MB
    std::vector<std::string> rerun;  // then with 3 s and 1024 MB
  } cases[] = {
      {"icpc",
       "problem.yaml",
       {"  time_limit: 2.5\n", "  memory: 512\n"},
       {"  time_limit: 3.0\n", "  memory: 1024\n"}},
      {"kattis", "problem.yaml", {"limits:\n  memory: 512\n"}, {"limits:\n  memory: 1024\n"}},
      {"kattis", ".timelimit", {"2.5\n"}, {"3\n"}},
      {"cms",
       "task.yaml",
       {"time_limit: 2.5\n", "memory_limit: 512\n"},
       {"time_limit: 3.0\n", "memory_limit: 1024\n"}},
      {"tps",
       "problem.json",
       {"\"time_limit\": 2.5,\n", "\"memory_limit\": 512\n}"},
       {"\"time_limit\": 3.0,\n", "\"memory_limit\": 1024\n}"}},
      {"polygon",
       "problem.xml",
       {"<time-limit>2500</time-limit>", "<memory-limit>536870912<"},
       {"<time-limit>3000</time-limit>", "<memory-limit>1073741824<"}},
  };
  for (const auto& c : cases) {
    const std::string package = dir / (std::string(c.format) + "-" + c.file);
    const std::string file = package + "/" + c.file;
    ASSERT_EQ(Gen({"--package", c.format, "--dir", package, "--time-limit", "2.5", "--memory-limit",
                   "512"})
                  .status,
              0);
    for (const std::string& text : c.made)
      EXPECT_NE(ReadFile(file).find(text), std::string::npos) << c.file << ": " << text;
    ASSERT_EQ(Gen({"--package", c.format, "--dir", package, "--time-limit", "3", "--memory-limit",
                   "1024"})
                  .status,
              0);
    for (const std::string& text : c.rerun)
      EXPECT_NE(ReadFile(file).find(text), std::string::npos) << c.file << ": " << ReadFile(file);
  }
  // Without them, the defaults: 1 second, 256 MB.
  ASSERT_EQ(Gen({"--package", "cms", "--dir", dir / "plain"}).status, 0);
  EXPECT_NE(ReadFile(dir / "plain/task.yaml").find("time_limit: 1.0\nmemory_limit: 256\n"),
            std::string::npos);
}

// What a package run without --license says of the YAML formats' licence.
const std::string kNoLicence =
    "quembly-gen: problem.yaml names no licence, which its judges read as 'unknown'; choose one "
    "with --license (public domain, cc0, cc by, cc by-sa, educational or permission) and "
    "--author\n";

// A package run ends with one line of what it made and where the setter goes on; without a
// licence, the YAML formats say what their judges will read and how to choose one.
TEST(PackageTest, ARunSaysWhatItMadeAndOfTheLicenceLeftOpen) {
  ScratchDir dir;
  const struct {
    const char* format;
    const char* made;
    bool licenceNote;
  } cases[] = {
      {"kattis",
       ": 2 samples, 1 secret case, 4 wrong submissions; edit problem_statement/problem.en.tex\n",
       true},
      {"icpc", ": 2 samples, 1 secret case, 4 wrong submissions; edit statement/problem.en.tex\n",
       true},
      {"tps", ": 2 samples, 1 secret case, 4 wrong submissions; edit statement/index.md\n", false},
      {"polygon",
       ": 2 samples, 1 secret case, 4 wrong submissions; edit statements/english/problem.tex\n",
       false},
      {"cms", ": 2 samples, 1 secret case; edit statement/statement.md\n", false},
  };
  for (const auto& c : cases) {
    const std::string package = dir / c.format;
    const Result r = Gen({"--package", c.format, "--dir", package, "--batch", "-"}, "4 7 5000\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, std::string(c.format) + " package in " + package + c.made);
    EXPECT_EQ(r.err.find("names no licence") != std::string::npos, c.licenceNote) << r.err;
  }
  const Result licensed = Gen({"--package", "kattis", "--dir", dir / "kattis", "--batch", "-",
                               "--license", "cc0", "--author", "Me"},
                              "4 7 5000\n");
  EXPECT_EQ(licensed.err, "");
  const Result without = Gen(
      {"--package", "polygon", "--dir", dir / "polygon", "--batch", "-", "--no-wrong-submissions"},
      "4 7 5000\n");
  EXPECT_EQ(without.out, "polygon package in " + std::string(dir / "polygon") +
                             ": 2 samples, 1 secret case; edit statements/english/problem.tex\n");
}

// A judge takes each input once: a secret case that is a sample's is left out, with a note.
TEST(PackageTest, ASecretCaseThatIsASampleIsLeftOut) {
  ScratchDir dir;
  const Result r =
      Gen({"--package", "icpc", "--dir", dir / "p", "--batch", "-", "--license", "public domain"},
          "4 7 5000\n7 9 16\n2 3 5000\n5 5 5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "quembly-gen: --batch: case 2 (7 9 16) is sample 2, left out of the secret data\n"
            "quembly-gen: --batch: case 3 (2 3 5000) is sample 1, left out of the secret data\n");
  std::set<std::string> inputs;
  for (const auto& entry : fs::directory_iterator(dir.Path() / "p" / "data" / "secret")) {
    if (entry.path().extension() == ".in") inputs.insert(ReadFile(entry.path().string()));
  }
  EXPECT_EQ(inputs, (std::set<std::string>{"4 7\n5000\n", "5 5\n5\n"}));
}

// Makes a package of `format` in `package` from the list `list`: true when quembly-gen says 0.
bool MakePackage(const std::string& format, const fs::path& package, const std::string& list) {
  return Gen({"--package", format, "--dir", package.string(), "--batch", "-"}, list).status == 0;
}

// The files that the package's record lists, relative to its folder.
std::set<std::string> RecordOf(const fs::path& package) {
  std::set<std::string> files;
  std::istringstream lines(ReadFile((package / ".quembly-made").string()));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] != '#') files.insert(line);
  }
  return files;
}

// A rerun with a shorter list removes the cases that the earlier run recorded making and no
// longer makes, says so, and leaves the setter's own files of any name, pictures beside live
// cases among them.
TEST(PackageTest, ARerunRemovesOnlyTheCasesAnEarlierRunMade) {
  const struct {
    const char* format;
    std::vector<const char*> settersFiles;
  } cases[] = {
      {"icpc", {"data/secret/03-handmade.in", "data/secret/03-handmade.ans", "data/sample/01.png"}},
      {"kattis", {"data/secret/03-handmade.in", "data/sample/01.png", "data/secret/01-x.svg"}},
      {"tps", {"tests/05-mine.in", "tests/05-mine.out"}},
      {"cms", {"input/input3-extra.txt"}},
      {"polygon", {"tests/01-notes", "tests/2024"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ScratchDir dir;
    const fs::path package = dir.Path() / "p";
    ASSERT_TRUE(MakePackage(c.format, package, "4 7 5000\n5 5 5\n6 6 6\n"));
    const std::set<std::string> first = RecordOf(package);
    for (const char* file : c.settersFiles)
      WriteFile((package / file).string(), "the setter's\n");
    const Result r =
        Gen({"--package", c.format, "--dir", package.string(), "--batch", "-"}, "4 7 5000\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::set<std::string> second = RecordOf(package);
    std::size_t removed = 0;
    for (const std::string& file : first) {
      const bool kept = second.count(file) != 0;
      EXPECT_EQ(fs::exists(package / file), kept) << file;
      if (!kept) {
        ++removed;
        EXPECT_NE(r.err.find("removed '" + (package / file).string() + "'"), std::string::npos)
            << file << " in\n"
            << r.err;
      }
    }
    EXPECT_GE(removed, 4u);  // the two secret cases no longer in the list, input and answer
    for (const std::string& file : second)
      EXPECT_TRUE(fs::exists(package / file)) << file;
    for (const char* file : c.settersFiles)
      EXPECT_EQ(ReadFile((package / file).string()), "the setter's\n") << file;
  }
}

// A record line that names no case file of Quembly's is left alone and named on standard error.
TEST(PackageTest, ARecordLineOfNoCaseIsNamedAndItsFileStays) {
  ScratchDir dir;
  const fs::path package = dir.Path() / "p";
  ASSERT_TRUE(MakePackage("kattis", package, "4 7 5000\n"));
  const std::string record = (package / ".quembly-made").string();
  const std::string recorded = ReadFile(record);
  WriteFile(record, recorded + "problem.yaml\n");
  const std::string yaml = ReadFile((package / "problem.yaml").string());
  const Result r =
      Gen({"--package", "kattis", "--dir", package.string(), "--batch", "-"}, "4 7 5000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto line = std::count(recorded.begin(), recorded.end(), '\n') + 1;
  EXPECT_EQ(r.err, "quembly-gen: " + record + ":" + std::to_string(line) +
                       ": 'problem.yaml' is no case file of Quembly's: left alone\n" + kNoLicence);
  EXPECT_EQ(ReadFile((package / "problem.yaml").string()), yaml);
}

// A package made before Quembly kept its record: nothing is removed, and the files of Quembly's
// names that this run does not make are named.
TEST(PackageTest, WithNoRecordNothingIsRemovedAndTheLeftCasesAreNamed) {
  ScratchDir dir;
  const fs::path package = dir.Path() / "p";
  ASSERT_TRUE(MakePackage("kattis", package, "4 7 5000\n5 5 5\n"));
  fs::remove(package / ".quembly-made");
  // A picture of Quembly's form beside the cases is named too; a name of one digit, where the
  // cases have two, is not of Quembly's form.
  WriteFile(package / "data/secret/05-hand.pdf", "a picture");
  WriteFile(package / "data/secret/1.in", "the setter's");
  fs::create_directory(package / "data/secret/07.ans");  // a folder of a case's name is no case
  const Result r =
      Gen({"--package", "kattis", "--dir", package.string(), "--batch", "-"}, "4 7 5000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"data/secret/02-standard-merged.in", "data/secret/05-hand.pdf"}) {
    const fs::path left = package / name;
    EXPECT_TRUE(fs::exists(left));
    EXPECT_NE(r.err.find("left '" + left.string() + "': no record says that Quembly made it"),
              std::string::npos)
        << r.err;
  }
  EXPECT_EQ(r.err.find("1.in"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("07.ans"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("removed"), std::string::npos) << r.err;
}

// A list of no case, or of samples alone, is refused before anything is written or removed.
TEST(PackageTest, AListOfNoSecretCaseIsRefusedAndRemovesNothing) {
  for (const char* list : {"", "# to do\n\n", "2 3 5000\n7 9 16\n"}) {
    SCOPED_TRACE(list);
    ScratchDir dir;
    const fs::path package = dir.Path() / "p";
    ASSERT_TRUE(MakePackage("icpc", package, "4 7 5000\n"));
    const std::set<std::string> before = RecordOf(package);
    const Result r = Gen({"--package", "icpc", "--dir", package.string(), "--batch", "-"}, list);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("quembly-gen: --batch: "), std::string::npos) << r.err;
    EXPECT_EQ(RecordOf(package), before);
    for (const std::string& file : before)
      EXPECT_TRUE(fs::exists(package / file)) << file;
  }
}

// CMS's task.yaml follows the cases on a rerun: its count of inputs and its public ones.
TEST(PackageTest, ARerunBringsTheCountsOfTaskYamlUpToDate) {
  ScratchDir dir;
  const fs::path package = dir.Path() / "p";
  ASSERT_TRUE(MakePackage("cms", package, "4 7 5000\n5 5 5\n"));
  const std::string task = (package / "task.yaml").string();
  EXPECT_NE(ReadFile(task).find("n_input: 4\n"), std::string::npos);
  WriteFile(task, ReadFile(task) + "# the setter's\n");
  const std::string one = (dir.Path() / "one.txt").string();
  WriteFile(one, "4 7 5000\n");
  const Result r =
      Gen({"--package", "cms", "--dir", package.string(), "--batch", "-", "--samples", one},
          "4 7 5000\n5 5 5\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string updated = ReadFile(task);
  EXPECT_NE(updated.find("n_input: 2\n"), std::string::npos) << updated;
  EXPECT_NE(updated.find("public_testcases: \"0\"\n"), std::string::npos) << updated;
  EXPECT_NE(updated.find("# the setter's"), std::string::npos) << updated;
  EXPECT_FALSE(fs::exists(package / "input/input2.txt"));
}

// A setter's kept file that is no plain file is a file error on a rerun, never waited on or
// read without end: a FIFO, or a link to a device, which leads outside the package besides.
TEST(PackageTest, ASettersFileThatIsNoPlainFileIsAFileError) {
  const struct {
    const char* format;
    const char* file;
    bool fifo;  // else a link to /dev/zero
    const char* message;
  } cases[] = {{"cms", "task.yaml", true, "Not a plain file"},
               {"polygon", "problem.xml", false,
                "A link to /dev/zero, outside the package, which a package never writes"},
               {"kattis", "problem.yaml", true, "Not a plain file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ScratchDir dir;
    const fs::path package = dir.Path() / "p";
    ASSERT_TRUE(MakePackage(c.format, package, "4 7 5000\n"));
    const fs::path file = package / c.file;
    fs::remove(file);
    if (c.fifo) {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    } else {
      fs::create_symlink("/dev/zero", file);
    }
    const Result r =
        Gen({"--package", c.format, "--dir", package.string(), "--batch", "-"}, "4 7 5000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quembly-gen: " + file.string() + ": " + c.message + "\n");
  }
}

// A case's name that links to a file outside the package is refused before any case is written,
// and the file it names is left; a link that stays inside the package is followed as ever.
TEST(PackageTest, ALinkToAFileOutsideThePackageIsRefused) {
  const struct {
    const char* format;
    const char* file;  // a case file the rerun writes
  } cases[] = {{"kattis", "data/secret/01-4x4-above-max.in"},
               {"polygon", "tests/03.a"},
               {"tps", "tests/1-01.in"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ScratchDir dir;
    const fs::path package = dir.Path() / "p";
    ASSERT_TRUE(MakePackage(c.format, package, "4 7 5000\n"));
    const fs::path link = package / c.file;
    ASSERT_TRUE(fs::exists(link)) << link;
    const std::string outside = dir / "outside.txt";
    WriteFile(outside, "the setter's\n");
    fs::remove(link);
    fs::create_symlink(outside, link);
    const std::set<std::string> record = RecordOf(package);
    const Result r =
        Gen({"--package", c.format, "--dir", package.string(), "--batch", "-"}, "4 7 5000\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quembly-gen: " + link.string() + ": A link to " + outside +
                         ", outside the package, which a package never writes\n");
    EXPECT_EQ(ReadFile(outside), "the setter's\n");
    EXPECT_EQ(RecordOf(package), record);
    // Inside the package, a link is followed: the file it names is the case's.
    fs::remove(link);
    WriteFile((package / "kept.txt").string(), "");
    fs::create_symlink(package / "kept.txt", link);
    EXPECT_EQ(Gen({"--package", c.format, "--dir", package.string(), "--batch", "-"}, "4 7 5000\n")
                  .status,
              0);
  }
}

// A setter's problem.xml kept on one line is whole XML after a rerun: each element once.
TEST(PackageTest, AProblemXmlOnOneLineStaysWholeOnARerun) {
  ScratchDir dir;
  const fs::path package = dir.Path() / "p";
  ASSERT_TRUE(MakePackage("polygon", package, "4 7 5000\n5 5 5\n"));
  const std::string xml = (package / "problem.xml").string();
  std::string oneLine = ReadFile(xml);
  oneLine.erase(std::remove(oneLine.begin(), oneLine.end(), '\n'), oneLine.end());
  WriteFile(xml, oneLine);
  ASSERT_TRUE(MakePackage("polygon", package, "4 7 5000\n"));
  const std::string updated = ReadFile(xml);
  for (const char* once : {"<problem short-name=", "<name language=\"english\"", "</problem>"}) {
    std::size_t count = 0;
    for (std::size_t at = updated.find(once); at != std::string::npos;
         at = updated.find(once, at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << once << " in\n" << updated;
  }
}

// A rerun with --title, --author and --license sets those fields of the kept metadata and keeps
// the setter's other lines, the uuid among them; a package made anew gets a uuid of its own.
TEST(PackageTest, OptionsOfARerunSetTheKeptMetadataAndKeepTheSettersLines) {
  const struct {
    const char* format;
    const char* file;
    std::vector<const char*> lines;  // in the file after the rerun
  } cases[] = {
      {"kattis",
       "problem.yaml",
       {"name: \"New Title\"", "author: \"B Setter\"", "license: \"cc by\"",
        "rights_owner: \"B Setter\"", "# the setter's"}},
      {"icpc",
       "problem.yaml",
       {"  en: \"New Title\"", "  authors: \"B Setter\"", "license: \"cc by\"",
        "uuid: ", "# the setter's"}},
      {"cms", "task.yaml", {"title: \"New Title\"", "name: quembly", "# the setter's"}},
      {"tps", "problem.json", {"  \"title\": \"New Title\",", "  \"code\": \"quembly\","}},
      {"polygon", "problem.xml", {"value=\"New Title\"", "short-name=\"quembly\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    ScratchDir dir;
    ASSERT_EQ(Gen({"--package", c.format, "--dir", dir / "p", "--batch", "-"}, "4 7 5000\n").status,
              0);
    const std::string file = dir / ("p/" + std::string(c.file));
    const std::string first = ReadFile(file);
    if (std::string(c.file) != "problem.json" && std::string(c.file) != "problem.xml")
      WriteFile(file, first + "# the setter's\n");
    const Result r = Gen({"--package", c.format, "--dir", dir / "p", "--batch", "-", "--title",
                          "New Title", "--author", "B Setter", "--license", "cc by"},
                         "4 7 5000\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string updated = ReadFile(file);
    for (const char* line : c.lines)
      EXPECT_NE(updated.find(line), std::string::npos) << line << " in\n" << updated;
    const std::size_t uuid = first.find("uuid: ");
    if (uuid != std::string::npos) {
      EXPECT_NE(updated.find(first.substr(uuid, 42)), std::string::npos) << "the uuid is kept";
      ScratchDir other;
      ASSERT_EQ(
          Gen({"--package", c.format, "--dir", other / "p", "--batch", "-"}, "4 7 5000\n").status,
          0);
      EXPECT_EQ(ReadFile(other / ("p/" + std::string(c.file))).find(first.substr(uuid, 42)),
                std::string::npos)
          << "another package, another uuid";
    }
  }
}

// A package of 120 cases names its files as each format numbers them, three digits where Quembly
// pads (icpc, kattis), two or more where the judge's own tools name them so (Polygon, TPS), and
// every file its metadata and statement name is there: the case numbers come from one table.
TEST(PackageTest, OneHundredAndTwentyCasesAreNamedAlikeEverywhere) {
  std::string secret;
  for (int i = 0; i < 118; ++i)
    secret += "4 " + std::to_string(3 + i % 90) + " 5000\n";
  const struct {
    const char* format;
    std::vector<std::string> files;  // a sample's and the last secret case's, in the package
    const char* names;               // a text a metadata or statement file holds, "" for none
    const char* in;
  } cases[] = {
      {"icpc",
       {"data/sample/01.in", "data/sample/02.ans", "data/secret/001-standard-above-max.in",
        "data/secret/118-standard-above-max.ans", "statement/sample-01.png"},
       "{sample-02.png}",
       "statement/problem.en.tex"},
      {"kattis",
       {"data/sample/01.in", "data/secret/118-standard-above-max.ans",
        "problem_statement/sample-02.png"},
       "{sample-02.png}",
       "problem_statement/problem.en.tex"},
      // Polygon's own "%02d", which CMS's polygon loader reads too.
      {"polygon",
       {"tests/01", "tests/02.a", "tests/99", "tests/100", "tests/120.a"},
       "\\exmpfile{../../tests/01}{../../tests/01.a}%\n\\exmpfile{../../tests/02}{../../tests/"
       "02.a}%\n",
       "statements/english/problem.tex"},
      {"polygon", {}, "<input-path-pattern>tests/%02d</input-path-pattern>", "problem.xml"},
      // TPS names a subtask's tests as `tps gen` does, "%02d" within each.
      {"tps",
       {"tests/0-01.in", "tests/0-02.out", "tests/1-01.in", "tests/1-118.out", "gen/gen.cpp"},
       "@subtask full\n@include samples\ngen 4 3 5000\ngen 4 4 5000\n",
       "gen/data"},
      {"cms",
       {"input/input0.txt", "output/output1.txt", "input/input119.txt"},
       "n_input: 120\n",
       "task.yaml"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    const std::string list = (dir / "secret.txt");
    WriteFile(list, secret);
    const Result r = Gen({"--package", c.format, "--dir", dir / "p", "--batch", list});
    ASSERT_EQ(r.status, 0) << c.format << ": " << r.err;
    for (const std::string& file : c.files) {
      EXPECT_TRUE(fs::exists(dir.Path() / "p" / file)) << c.format << ": " << file;
    }
    if (*c.names != '\0') {
      EXPECT_NE(ReadFile(dir / ("p/" + std::string(c.in))).find(c.names), std::string::npos)
          << c.format << ": " << c.in << " lacks " << c.names;
    }
    // No case file of two digits beside those of three.
    if (std::string(c.format) != "polygon") {
      for (const char* two : {"data/secret/01-standard-above-max.in", "tests/01", "tests/01.in"})
        EXPECT_FALSE(fs::exists(dir.Path() / "p" / two)) << c.format << ": " << two;
    }
  }
}

// CMS pairs input N with output N, both from 0, and shows the samples, the first cases, to the
// contestants; a rerun keeps the setter's statement.pdf.
TEST(PackageTest, CmsPairsEachInputWithItsAnswerAndARerunKeepsTheStatement) {
  ScratchDir dir;
  const std::string secret = "4 7 5000\n9 5 11\n3 3 2\n";
  ASSERT_EQ(Gen({"--package", "cms", "--dir", dir / "p", "--batch", "-"}, secret).status, 0);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const std::string input = ReadFile(dir / ("p/input/input" + std::to_string(i) + ".txt"));
    const Result solved = Gen({"--solve", "--eol", "lf"}, input);
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_EQ(ReadFile(dir / ("p/output/output" + std::to_string(i) + ".txt")), solved.out);
  }
  EXPECT_FALSE(fs::exists(dir.Path() / "p/input/input5.txt"));
  EXPECT_FALSE(fs::exists(dir.Path() / "p/output/output5.txt"));
  const std::string task = ReadFile(dir / "p/task.yaml");
  EXPECT_NE(task.find("public_testcases: \"0,1\"\n"), std::string::npos) << task;

  WriteFile(dir / "p/statement/statement.pdf", "the setter's own statement");
  const Result rerun = Gen({"--package", "cms", "--dir", dir / "p", "--batch", "-"}, secret);
  ASSERT_EQ(rerun.status, 0);
  EXPECT_EQ(ReadFile(dir / "p/statement/statement.pdf"), "the setter's own statement");
  EXPECT_NE(rerun.err.find("quembly-gen: statement/statement.pdf is kept as it is, not made by "
                           "Quembly: remove it to have it made from statement/statement.md\n"),
            std::string::npos)
      << rerun.err;
}

// Polygon keeps a title the setter edited in problem.xml when a rerun names none, and numbers
// ten samples as its own "%02d" does.
TEST(PackageTest, PolygonKeepsAnEditedTitleAndNumbersTenSamples) {
  ScratchDir dir;
  std::string samples;
  for (int i = 0; i < 10; ++i)
    samples += "4 " + std::to_string(3 + i) + " 5000\n";
  const std::string list = dir / "samples.txt";
  WriteFile(list, samples);
  const std::vector<std::string> args = {"--package", "polygon", "--dir",   dir / "p",
                                         "--samples", list,      "--batch", "-"};
  ASSERT_EQ(Gen(args, "9 5 11\n").status, 0);
  for (const char* test : {"tests/09", "tests/10", "tests/10.a", "tests/11"})
    EXPECT_TRUE(fs::exists(dir.Path() / "p" / test)) << test;
  EXPECT_FALSE(fs::exists(dir.Path() / "p/tests/010"));
  const std::string xml = dir / "p/problem.xml";
  std::string text = ReadFile(xml);
  const std::size_t title = text.find("value=\"Quembly\"");
  ASSERT_NE(title, std::string::npos) << text;
  text.replace(title, std::string("value=\"Quembly\"").size(), "value=\"Cutting Boards\"");
  WriteFile(xml, text);
  ASSERT_EQ(Gen(args, "9 5 11\n").status, 0);
  EXPECT_NE(ReadFile(xml).find("value=\"Cutting Boards\""), std::string::npos) << ReadFile(xml);
}

// The wrong submissions are Quembly's files like its cases: a rerun that leaves them out removes
// those an earlier run made and the lines that list them, and keeps the setter's own.
TEST(PackageTest, ARerunWithoutWrongSubmissionsRemovesThemAndKeepsTheSetters) {
  ScratchDir dir;
  const std::vector<std::string> run = {"--package", "tps", "--dir", dir / "p", "--batch", "-"};
  ASSERT_EQ(Gen(run, "4 7 5000\n").status, 0);
  const std::string listed = ReadFile(dir / "p/solutions.json");
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "p/solution")) {
    const std::string name = entry.path().filename().string();
    if (name != "quembly.cpp") made.push_back(name);
  }
  ASSERT_EQ(made.size(), 4u) << listed;
  for (const std::string& name : made)
    EXPECT_NE(listed.find("\"" + name + "\": {\"verdict\": \"incorrect\"}"), std::string::npos)
        << name;
  // The setter adds a wrong submission of their own.
  WriteFile(dir / "p/solution/greedy.cpp", "the setter's");
  std::string edited = listed;
  edited.insert(edited.find("  \"quembly.cpp\""),
                "  \"greedy.cpp\": {\"verdict\": \"incorrect\"},\n");
  WriteFile(dir / "p/solutions.json", edited);

  std::vector<std::string> without = run;
  without.push_back("--no-wrong-submissions");
  const Result r = Gen(without, "4 7 5000\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const std::string& name : made) {
    EXPECT_FALSE(std::filesystem::exists(dir / ("p/solution/" + name))) << name;
    EXPECT_NE(r.err.find("removed '" + (dir / ("p/solution/" + name)) + "'"), std::string::npos)
        << r.err;
  }
  EXPECT_EQ(ReadFile(dir / "p/solution/greedy.cpp"), "the setter's");
  EXPECT_EQ(ReadFile(dir / "p/solutions.json"),
            "{\n  \"greedy.cpp\": {\"verdict\": \"incorrect\"},\n"
            "  \"quembly.cpp\": {\"verdict\": \"model_solution\"}\n}\n");

  // And a run that holds them again lists them anew, the setter's line still there.
  ASSERT_EQ(Gen(run, "4 7 5000\n").status, 0);
  const std::string again = ReadFile(dir / "p/solutions.json");
  for (const std::string& name : made)
    EXPECT_NE(again.find("\"" + name + "\""), std::string::npos) << again;
  EXPECT_NE(again.find("\"greedy.cpp\""), std::string::npos) << again;
}

// A named value is taken in any case, as the judge tools' own names: "--layout KATTIS" is the
// kattis layout, "--license CC0" writes cc0 into the metadata.
TEST(PackageTest, NamedValuesAreTakenInAnyCase) {
  ScratchDir dir;
  const Result package = Gen({"--package", "Kattis", "--dir", dir / "p", "--batch", "-",
                              "--license", "CC0", "--author", "Me"},
                             "4 7 5000\n");
  ASSERT_EQ(package.status, 0) << package.err;
  EXPECT_NE(ReadFile(dir / "p/problem.yaml").find("license: \"cc0\"\n"), std::string::npos)
      << ReadFile(dir / "p/problem.yaml");
  const Result batch =
      Gen({"--batch", "-", "--layout", "KATTIS", "--dir", dir.Path().string()}, "4 7 5000\n");
  ASSERT_EQ(batch.status, 0) << batch.err;
  EXPECT_TRUE(fs::exists(dir.Path() / "data/secret/01.in"));
}

// A secret case's name carries its board's class as the board is, rows by columns: 9 rows of
// 5 and 5 rows of 9 are the same plan, the second exchanged.
TEST(PackageTest, ASecretCasesNameCarriesTheClassOfItsBoardNotItsTranspose) {
  ScratchDir dir;
  ASSERT_EQ(
      Gen({"--package", "icpc", "--dir", dir / "p", "--batch", "-"}, "9 5 11\n5 9 11\n").status, 0);
  EXPECT_EQ(
      FolderNames(dir.Path() / "p/data/secret"),
      (std::set<std::string>{"01-5x9-cut-short.ans", "01-5x9-cut-short.in", "01-5x9-cut-short.yaml",
                             "02-5x9-exchanged-cut-short.ans", "02-5x9-exchanged-cut-short.in",
                             "02-5x9-exchanged-cut-short.yaml"}));
  // Each case's settings say its class, as BAPCtools reads a case's description.
  EXPECT_EQ(ReadFile(dir / "p/data/secret/02-5x9-exchanged-cut-short.yaml"),
            "description: \"5x9 corner exchanged, cut short\"\n");
}

TEST(JudgeModeUsageTest, ConflictingOptionsAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--solve", "2", "3", "4"}, "--solve takes no N M K and no --batch"},
      {{"--solve", "--dir", "x"}, "--solve takes no other option but --eol"},
      {{"--validate", "--eol", "lf"},
       "--validate takes no other option but --kattis, --allow-crlf"},
      {{"2", "3", "4", "--allow-crlf"}, "--allow-crlf goes with --validate"},
      {{"--emit-solution", "--kattis"}, "--emit-solution takes no other option"},
      {{"--solve", "--validate"},
       "choose one of --solve, --validate, --emit-solution, --emit-validator, --emit-checker, "
       "--emit-visualizer, --suggest and --coverage"},
      {{"--emit-validator", "--format", "cms"}, "--format: 'cms' is not kattis, testlib or tps"},
      {{"--emit-checker", "--format", "polygon"},
       "--format: 'polygon' is not kattis, testlib, cms or tps"},
      {{"--emit-solution", "--format", "kattis"}, "--emit-solution takes no other option"},
      {{"--package", "kattis"}, "--package needs --dir DIR"},
      {{"--package", "moodle", "--dir", "x"},
       "--package: 'moodle' is not icpc, kattis, cms, tps or polygon"},
      {{"--package", "kattis", "--dir", "x", "2", "3", "4"}, "--package takes no N M K"},
      {{"--package", "kattis", "--dir", "x", "--layout", "cms"},
       "--layout does not go with --package"},
      {{"--package", "kattis", "--dir", "x", "--license", "cc0"},
       "--license: 'cc0' needs --author, the problem's rights owner"},
      // Only the names the problem formats know: problemtools refuses any other.
      {{"--package", "kattis", "--dir", "x", "--license", "cc-by-sa", "--author", "Me"},
       "--license: 'cc-by-sa' is no licence the problem formats know: did you mean 'cc by-sa'?"},
      {{"--package", "icpc", "--dir", "x", "--license", "foo"},
       "--license: 'foo' is none of the licences the problem formats know: unknown, public "
       "domain, cc0, cc by, cc by-sa, educational, permission"},
      {{"--package", "kattis", "--dir", "x", "--license", ""}, "--license needs a text"},
      {{"--package", "kattis", "--dir", "x", "--title", ""}, "--title needs a text"},
      // A text that every format's metadata can carry: YAML, JSON and XML alike.
      {{"--package", "kattis", "--dir", "x", "--title", "bad\xff"},
       "--title: 'bad\\xff' is not UTF-8"},
      {{"--package", "cms", "--dir", "x", "--author", "nel\xc2\x85"},
       "--author: 'nel\\xc2\\x85' holds U+0085, which the metadata cannot carry"},
      {{"2", "3", "4", "--samples", "x"}, "--samples goes with --package"},
      {{"2", "3", "4", "--format", "kattis"},
       "--format goes with --emit-validator or --emit-checker"},
      {{"2", "3", "4", "--kattis"}, "--kattis goes with --validate"},
      {{"2", "3", "4", "--layout", "kattis"}, "--layout goes with --batch"},
      {{"--batch", "-", "--name", "x"}, "--name makes one case, not a batch"},
      {{"2", "3", "4", "--name="}, "--name needs a file name"},
      {{"2", "3", "4", "--dir", "d", "--name", "/srv/x"},
       "--name: '/srv/x' is not a plain name; give its folder with --dir"},
      {{"2", "3", "4", "--name", "sub/x"},
       "--name: 'sub/x' is not a plain name; give its folder with --dir"},
      {{"2", "3", "4", "--eol", "dos"}, "--eol: 'dos' is neither lf nor crlf"},
      {{"--batch", "-", "--layout", "icpc"},
       "--layout: 'icpc' is not plain, kattis, polygon or cms"},
  };
  for (const auto& c : cases) {
    const Result r = Gen(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("quembly-gen: ") + c.err + "\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace quembly
