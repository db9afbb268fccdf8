// quembly-gen's modes that run programs and check their answers: --check, --judge and --stress
// as a setter calls them, their words and their exit statuses.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/QuemblyGenRun.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// Runs quembly-gen through RunQuemblyGen on small files and shell programs, and compares the exit
// status and the printed text with what each mode should give. The fixture writes those files into
// a scratch directory: File stores a text and returns its path, and Program builds on it to make a
// script that can be run. Each test gets a fixture of its own, so files of the same name in two
// tests don't meet.
class RunModesTest : public testing::Test {
 protected:
  std::string File(const std::string& name, const std::string& text) {
    const std::filesystem::path path = dir / name;
    // A name may carry a folder, such as "accepted/right", and the stream would not create it.
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the path is returned. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  // A shell program of the test's own.
  std::string Program(const std::string& name, const std::string& body) {
    const std::string path = File(name, "#!/bin/sh\n" + body + "\n");
    // A file made by a stream has no execute permission, and without it the script could not be
    // started by its path.
    chmod(path.c_str(), 0755);
    return path;
  }

  ScratchDir dir;
};

TEST_F(RunModesTest, CheckSaysWhyAndExitsByTheVerdict) {
  const std::string input = File("c.in", "2 3\n5000\n");
  const struct {
    const char* what;
    // Owns its text: a pointer into the string that File returns would dangle once the table is
    // built.
    std::string input;
    const char* output;
    int status;
    std::string out;
  } cases[] = {
      {"right", input, "1 1 2\n1 2 2\n", 0, "accepted: 2 pieces\n"},
      {"mirrored", input, "2 1 1\n2 2 1\n", 0, "accepted: 2 pieces\n"},
      {"the window's CR LF input", File("w.in", "2 3\r\n5000\r\n"), "1 1 2\r\n1 2 2\r\n", 0,
       "accepted: 2 pieces\n"},
      {"one piece", input, "1 1 1\n1 1 1\n", 1, "wrong answer: 1 piece where 2 were possible\n"},
      {"a row short", input, "1 1 2\n1 2\n", 1, "wrong answer: row 2 has 2 numbers, 3 expected\n"},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same c.out, which works because the run has ended before the next
    // case begins.
    const GenResult r = RunQuemblyGen({"--check", c.input, File("c.out", c.output)});
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_EQ(r.err, "") << c.what;
  }
  const GenResult invalid = RunQuemblyGen({"--check", File("bad.in", "2 3\n"), File("c.out", "")});
  EXPECT_EQ(invalid.status, 3);
  // The / binds tighter than +, so the path is joined before the words are put around it.
  EXPECT_EQ(invalid.err,
            "quembly-gen: '" + dir / "bad.in" + "':2:1: expected k, found the end of the input\n");
  const GenResult missing = RunQuemblyGen({"--check", input, dir / "none.out"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "quembly-gen: " + dir / "none.out" + ": File not found\n");
}

// None of the named files exist, so each message must come from the arguments alone. The limit
// 1.2345 lies between 0.1 and 60 and is still refused, so its form counts as well as its range.
TEST_F(RunModesTest, MisgivenRunsAreRefused) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--check", "a"}, "--check takes INPUT OUTPUT"},
      {{"--check", "a", "b", "--dir", "x"}, "--dir does not go with --check"},
      {{"--check", "a", "b", "--judge"}, "choose one of --check, --judge and --stress"},
      {{"--judge"}, "--judge takes PROGRAM..."},
      {{"--stress", "a", "b"}, "--stress takes PROGRAM"},
      {{"--judge", "p", "--time-limit", "0"},
       "--time-limit: '0' is not a number of seconds from 0.1 to 60"},
      {{"--judge", "p", "--time-limit", "1.2345"},
       "--time-limit: '1.2345' is not a number of seconds from 0.1 to 60"},
      {{"--judge", "p", "--memory-limit", "8"},
       "--memory-limit: '8' is not a whole number from 16 to 16384"},
      {{"--judge", "p", "--stop-after", "5"}, "--stop-after does not go with --judge"},
      {{"--stress", "p", "--batch", "l"}, "--batch does not go with --stress"},
  };
  for (const auto& c : cases) {
    const GenResult r = RunQuemblyGen(c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, "quembly-gen: " + std::string(c.err) + "\n");
  }
}

// Programs judged over a list: a line per case in order, the summary, and the exit by what each
// program's folder expects.
TEST_F(RunModesTest, JudgeListsEachCaseAndExitsByTheExpectedVerdicts) {
  const std::string list = File("cases.txt", "2 3 5000\n2 3 1\n");
  const std::string right = Program("accepted/right",
                                    "read n m; read k\n"
                                    "if [ $k -eq 1 ]; then printf '0 0 1\\n0 1 1\\n';"
                                    " else printf '1 1 2\\n1 2 2\\n'; fi");
  // Two pieces are right for the first case, but the second allows one, so piece 2 is past the
  // count there.
  const std::string wrong = Program("wrong_answer/wrong", "printf '1 1 2\\n1 2 2\\n'");
  GenResult r = RunQuemblyGen({"--judge", right, wrong, "--batch", list, "--jobs", "2"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The match stops after the verdict, leaving the rest of the line unchecked.
  EXPECT_NE(r.out.find("== " + right + "\n01  2 3 5000  AC  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("02  2 3 1  WA  "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("only 1 piece was possible"), std::string::npos) << r.out;

  r = RunQuemblyGen({"--judge", wrong, "--batch", list});
  EXPECT_EQ(r.status, 0) << r.out;  // wrong on a case, as its folder expects
  // The same script as `wrong` under another folder, so only the folder can turn status 0 into 1.
  const std::string misplaced = Program("accepted/misplaced", "printf '1 1 2\\n1 2 2\\n'");
  r = RunQuemblyGen({"--judge", misplaced, "--batch", list});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(misplaced + ": expected AC on every case, not got"), std::string::npos)
      << r.out;

  r = RunQuemblyGen({"--judge", dir / "none.cpp", "--batch", list});
  EXPECT_EQ(r.status, 2);
}

// The first case of the order is the empty board of the smallest: a program that always prints
// the full board is wrong there first.
TEST_F(RunModesTest, StressReportsTheFirstFailingCase) {
  const std::string full = Program("full", "printf '1 1 2\\n1 2 2\\n'");
  // With two jobs a later case may finish first, yet the report must still be about the first in
  // order.
  const GenResult r = RunQuemblyGen({"--stress", full, "--jobs", "2", "--stop-after", "60"});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  // Seventeen characters cover "2 3 ", the eleven of the number and two spaces.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')).substr(0, 17), "2 3 -2147483648  ") << r.out;
  EXPECT_NE(r.out.find("shown again by:"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quembly
