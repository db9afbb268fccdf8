// quembly-gen under hostile input: texts that start like numbers, escapes in arguments and list
// lines, pictures that would overwrite the case or have no folder, standard input that cannot be
// read, standard output that cannot be written, and lists that never end.
#include <cerrno>
#include <cstdint>
#include <istream>
#include <set>
#include <sstream>
#include <streambuf>
#include <variant>

#include <gtest/gtest.h>

#include "batch/BatchList.h"
#include "cli/Arguments.h"
#include "cli/QuemblyGen.h"
#include "testing/QuemblyGenRun.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

using Result = GenResult;

Result Gen(const std::vector<std::string>& args, std::istream& in) {
  return RunQuemblyGen(args, in);
}

Result Gen(const std::vector<std::string>& args, const std::string& input = "") {
  return RunQuemblyGen(args, input);
}

TEST(QuemblyGenRefusalsTest, ArgumentsAndListLinesAreRefusedQuotedAndNothingIsWritten) {
  ScratchDir dir;
  const std::string d = dir.Path().string();
  const struct {
    std::vector<std::string> args;
    std::string list;
    const char* err;
  } cases[] = {
      // A text that starts like a number is a number.
      {{"2", "3", "-2147483649"}, "", "K: '-2147483649' is not a 32-bit whole number"},
      {{"2", "3", "- 5"}, "", "K: '- 5' is not a 32-bit whole number"},
      {{"2", "3", "-+5"}, "", "K: '-+5' is not a 32-bit whole number"},
      {{"2", "3", "--5"}, "", "K: '--5' is not a 32-bit whole number"},
      {{"2", "3", "-q"}, "", "unknown option '-q' (did you mean --quiet?)"},
      // Escapes never reach the terminal.
      {{"2", "3", std::string("4\0", 2)}, "", "K: '4\\0' is not a 32-bit whole number"},
      {{"2", "3", "\x1b[31mX"}, "", "K: '\\e[31mX' is not a 32-bit whole number"},
      {{"2", "3", "4", "-q\x1b[2J"}, "", "unknown option '-q\\e[2J'"},
      {{"2", "3", "4", "--eol", "l\nf"}, "", "--eol: 'l\\nf' is neither lf nor crlf"},
      // List lines in the GNU form, quoted.
      {{"--batch", "-"},
       "2 3 \x1b[31m\n",
       "standard input:1: K: '\\e[31m' is not a 32-bit whole number"},
      {{"--batch", "-"}, "2 3 5\n2 2 5\n", "standard input:2: M: 2 is out of range (3 to 100)"},
      {{"--batch", "-"},
       "2 3 5\n7",
       "standard input:2: expected three numbers N M K, found 1"},  // no line end
      {{"--batch", "-"}, "2 3 5 6\n", "standard input:1: expected three numbers N M K, found 4"},
      // Pictures, checked before anything is written.
      {{"2", "3", "5", "--picture="}, "", "--picture needs a file name"},
      {{"2", "3", "5", "--picture", d + "/x.gif"},
       "",
       "--picture: '$D/x.gif' ends in .gif; quembly-gen saves a picture as .png, .svg or .pdf"},
      {{"2", "3", "5", "--picture", d + "/qb.out"},
       "",
       "--picture: '$D/qb.out' is one of the case's own files"},
      {{"2", "3", "5", "--name", "t", "--picture", d + "/./t.ans"},
       "",
       "--picture: '$D/./t.ans' is one of the case's own files"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--dir", d});
    const Result r = Gen(args, c.list);
    std::string err = c.err;
    if (const std::size_t at = err.find("$D"); at != std::string::npos) err.replace(at, 2, d);
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(r.err, "quembly-gen: " + err + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_TRUE(dir.Names().empty());
}

// A list's bad lines are all reported in one run, each modes' reading alike, and nothing is
// written.
TEST(QuemblyGenRefusalsTest, EveryBadLineOfAListIsReportedAndNothingIsWritten) {
  ScratchDir dir;
  std::string list;
  for (int line = 1; line <= 45; ++line) {
    if (line == 37)
      list += "7 9 16 17\n";
    else if (line == 39)
      list += "7 9,\n";
    else if (line >= 40)
      list += "2 2 5\n";
    else
      list += "2 3 5\n";
  }
  WriteFile(dir / "cases.txt", list);
  std::string lines =
      "quembly-gen: $L:37: expected three numbers N M K, found 4\n"
      "quembly-gen: $L:39: M: '9,' is not a 32-bit whole number\n";
  for (int line = 40; line <= 45; ++line)
    lines += "quembly-gen: $L:" + std::to_string(line) + ": M: 2 is out of range (3 to 100)\n";
  const std::string file = dir / "cases.txt";
  const struct {
    std::vector<std::string> args;
    std::string name;
  } runs[] = {
      {{"--batch", file, "--dir", dir / "out"}, file},
      {{"--coverage", "-"}, "standard input"},
      {{"--package", "kattis", "--dir", dir / "pkg", "--batch", file}, file},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args[0]);
    const Result r = Gen(run.args, list);
    std::string expected = lines;
    for (std::size_t at; (at = expected.find("$L")) != std::string::npos;)
      expected.replace(at, 2, run.name);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(dir.Names(), std::set<std::string>{"cases.txt"});

  // Past the first twenty, a count.
  std::string bad;
  for (int line = 0; line < 23; ++line)
    bad += "1 2 3\n";
  const Result r = Gen({"--batch", "-", "--dir", dir / "out"}, bad);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("standard input:20: M: 2 is out of range (3 to 100)\n"
                       "quembly-gen: standard input: and 3 more bad lines\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("standard input:21:"), std::string::npos);
}

// --seed and --per-class take plain decimal digits, every one of them, up to their largest.
TEST(QuemblyGenRefusalsTest, TheSuggestedListsCountsTakeEveryDigitUpToTheirLargest) {
  const struct {
    const char* option;
    const char* text;
    const char* err;  // "" where it is taken
  } cases[] = {
      {"--seed", "1234567890", ""},
      {"--seed", "19", ""},
      {"--seed", "18446744073709551615", ""},
      {"--seed", "18446744073709551616",
       "--seed: '18446744073709551616' is not a whole number from 0 to 18446744073709551615"},
      {"--seed", "-1", "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
      {"--seed", "1e3", "--seed: '1e3' is not a whole number from 0 to 18446744073709551615"},
      {"--seed", "", "--seed: '' is not a whole number from 0 to 18446744073709551615"},
      {"--per-class", "1000", ""},
      {"--per-class", "987", ""},
      {"--per-class", "1001", "--per-class: '1001' is not a whole number from 0 to 1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.text);
    const auto parsed = ParseArguments({"--suggest", c.option, c.text});
    if (*c.err == '\0') {
      ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << std::get<Refusal>(parsed).reason;
      const Options& options = std::get<Options>(parsed);
      const std::uint64_t value = std::stoull(c.text);
      EXPECT_EQ(std::string(c.option) == "--seed" ? options.seed : options.perClass, value);
    } else {
      const Result r = Gen({"--suggest", c.option, c.text});
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, "quembly-gen: " + std::string(c.err) + "\n");
    }
  }
}

TEST(QuemblyGenRefusalsTest, AFolderNameWithControlsIsQuotedInItsRefusal) {
  ScratchDir dir;
  const std::string folder = dir / "no\x1b[2J";
  const Result r = Gen({"2", "3", "5", "--dir", folder});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "quembly-gen: --dir: '" + dir / "no\\e[2J" + "' does not exist\n");
}

TEST(QuemblyGenRefusalsTest, PictureWithoutAFolderIsAFileErrorBeforeTheCase) {
  ScratchDir dir;
  const Result r =
      Gen({"2", "3", "5", "--dir", dir.Path().string(), "--picture", dir / "no/p.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "quembly-gen: " + dir / "no/p.png" + ": File not found\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(dir.Names().empty());
}

// A stream whose reads or writes fail as a descriptor would, with `code` in errno.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(int code) : code_(code) {}

 protected:
  int_type underflow() override {
    errno = code_;
    throw std::ios_base::failure("read failed");  // as a file buffer reports a failed read
  }
  int_type overflow(int_type) override {
    errno = code_;
    return traits_type::eof();
  }

 private:
  int code_;
};

// Each reader of standard input gives the system's own reason for a failed read, and names
// standard input in one way.
TEST(QuemblyGenRefusalsTest, UnreadableStandardInputIsAFileError) {
  const struct {
    std::vector<std::string> args;
    const char* name;
  } readers[] = {
      {{"--batch", "-"}, "standard input"},
      {{"--coverage", "-"}, "standard input"},
      {{"--solve"}, "standard input"},
      {{"--validate"}, "standard input"},
  };
  for (const auto& reader : readers) {
    for (const auto& [code, message] :
         {std::pair{EISDIR, "File access denied"}, std::pair{EBADF, "I/O error 9"}}) {
      SCOPED_TRACE(reader.args[0] + " " + message);
      FailingBuffer buffer(code);
      std::istream in(&buffer);
      const Result r = Gen(reader.args, in);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err, std::string("quembly-gen: ") + reader.name + ": " + message + "\n");
    }
  }
}

TEST(QuemblyGenRefusalsTest, UnwritableStandardOutputIsAFileError) {
  ScratchDir dir;
  FailingBuffer full(ENOSPC);
  std::ostream out(&full);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(QuemblyGenMain({"2", "3", "5", "--dir", dir.Path().string()}, in, out, err), 1);
  EXPECT_EQ(err.str(), "quembly-gen: standard output: I/O error 28\n");
  std::istringstream solveIn("2 3 5");
  err.str("");
  FailingBuffer fullAgain(ENOSPC);  // a stream of its own, as every run of the program has
  std::ostream solveOut(&fullAgain);
  EXPECT_EQ(QuemblyGenMain({"--solve"}, solveIn, solveOut, err), 1);
  EXPECT_EQ(err.str(), "quembly-gen: standard output: I/O error 28\n");
}

// The same bytes over and over, without end.
class EndlessBuffer : public std::streambuf {
 public:
  explicit EndlessBuffer(std::string unit) : unit_(std::move(unit)) {
    while (block_.size() < 65536)
      block_ += unit_;
  }

 protected:
  int_type underflow() override {
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string unit_, block_;
};

// The refusal of list `unit`, repeated without end, on standard input.
std::string EndlessRefusal(const std::string& unit) {
  EndlessBuffer buffer(unit);
  std::istream in(&buffer);
  const Result r = Gen({"--batch", "-"}, in);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  return r.err;
}

TEST(QuemblyGenRefusalsTest, EndlessListsEndInARefusalInBoundedMemory) {
  EXPECT_EQ(EndlessRefusal("2 3 5\n"),
            "quembly-gen: standard input:10000001: too many cases (at most 10000000)\n");
  // Endless bad lines: the first of them, and a count of the rest up to the limit.
  std::string bad;
  for (int line = 1; line <= 20; ++line) {
    bad += "quembly-gen: standard input:" + std::to_string(line) +
           ": expected three numbers N M K, found 1\n";
  }
  EXPECT_EQ(
      EndlessRefusal("7\n"),
      bad +
          "quembly-gen: standard input: and 999980 more bad lines; the list was read no further\n");
  // /dev/zero: one endless word, refused once it is too long for any number.
  std::string zeros;
  for (int i = 0; i < 48; ++i)
    zeros += "\\0";
  EXPECT_EQ(EndlessRefusal(std::string(1, '\0')),
            "quembly-gen: standard input:1: N: '" + zeros + "...' is not a 32-bit whole number\n");
  // An endless line of words.
  EXPECT_EQ(EndlessRefusal("1 "),
            "quembly-gen: standard input:1: expected three numbers N M K, found more than 3\n");
}

// Every refusal of the list read in `pieces`, one per line, and the reader for its cases.
std::string RefusalsOf(BatchListReader& reader, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    if (!reader.Feed(piece)) break;
  }
  reader.Finish();
  std::string text;
  for (const Refusal& refusal : reader.Refusals())
    text += (text.empty() ? "" : "\n") + RefusalText(refusal);
  return text;
}

// A case's line may end in a comment that says what it covers, from a # behind the first word.
TEST(BatchListReaderTest, CommentsAfterTheNumbers) {
  const struct {
    const char* list;
    std::size_t cases;
    const char* refusal;  // "" for none
  } cases[] = {
      {"7 9 16  # plan 5x9 corner, merge step\n", 1, ""},
      {"7 9 16\t#no blank\r\n2 3 5000\n", 2, ""},
      {"7 9 16 # without a line end", 1, ""},
      {"# 1 2 3\n7 9 16 ## twice # and more\n", 1, ""},
      {"7 9 # 16\n", 0, "list:1: expected three numbers N M K, found 2"},
      {"7 9 16#x\n", 0, "list:1: K: '16#x' is not a 32-bit whole number"},
      {"7 9 16 4 # four\n", 0, "list:1: expected three numbers N M K, found 4"},
      // Another language's comment is said to be one.
      {"7 9 16 // the 5x9 corner\n", 0, "list:1: a comment starts with #, not //"},
      {"// 7 9 16\n", 0, "list:1: a comment starts with #, not //"},
      {"7 9 16 # see //here\n", 1, ""},
      // A word that is no number is the first thing wrong, before the count of the words.
      {"4x7 5\n", 0, "list:1: N: '4x7' is not a 32-bit whole number"},
      {"4 7 5\r5 5 5\r", 0, "list:1: K: '5\\r5' is not a 32-bit whole number"},  // CR-only lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    BatchListReader reader("list");
    EXPECT_EQ(RefusalsOf(reader, {c.list}), c.refusal);
    EXPECT_EQ(reader.Cases().size(), c.cases);
  }
}

// A byte order mark at the list's start, as some editors write one, is no part of its first
// line, however its bytes come; cut short, or anywhere else, its bytes are the line's own.
TEST(BatchListReaderTest, AByteOrderMarkStartsTheList) {
  const struct {
    std::vector<std::string> pieces;
    std::size_t cases;
    const char* refusal;  // "" for none
  } cases[] = {
      {{"\xEF\xBB\xBF"
        "7 9 16\n"},
       1,
       ""},
      {{"\xEF", "\xBB",
        "\xBF"
        "7 9 16"},
       1,
       ""},
      {{"\xEF\xBB\xBF# n m k\n2 3 5000\n"}, 1, ""},
      {{"\xEF\xBB\xBF"}, 0, ""},
      {{"\xEF\xBB"
        "7 9 16\n"},
       0,
       "list:1: N: '\\xef\\xbb7' is not a 32-bit whole number"},
      {{"\xEF"}, 0, "list:1: N: '\\xef' is not a 32-bit whole number"},
      {{"7 9 16\n\xEF\xBB\xBF"
        "2 3 5000\n"},
       1,
       "list:2: N: '\\u{feff}2' is not a 32-bit whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pieces.front());
    BatchListReader reader("list");
    EXPECT_EQ(RefusalsOf(reader, c.pieces), c.refusal);
    EXPECT_EQ(reader.Cases().size(), c.cases);
  }
}

TEST(BatchListReaderTest, LongWordsBlanksAndCommentsOfAnyLength) {
  BatchListReader reader("list");
  const std::string zeros(1'000'000, '0');
  EXPECT_EQ(RefusalsOf(reader, {"# " + std::string(1'000'000, 'x') + "\n",
                                std::string(1'000'000, ' ') + "2\t" + zeros + "3 " + zeros + "\r\n",
                                "0x" + zeros + "4 $" + zeros + "64 -" + zeros + "1"}),
            "");
  ASSERT_EQ(reader.Cases().size(), 2u);
  EXPECT_EQ(reader.Cases()[0].n, 2);
  EXPECT_EQ(reader.Cases()[0].m, 3);
  EXPECT_EQ(reader.Cases()[0].k, 0);
  EXPECT_EQ(reader.Cases()[1].n, 4);
  EXPECT_EQ(reader.Cases()[1].m, 100);
  EXPECT_EQ(reader.Cases()[1].k, -1);

  BatchListReader strict("list");
  EXPECT_EQ(RefusalsOf(strict, {"00x1 3 5\n"}), "list:1: N: '00x1' is not a 32-bit whole number");
}

// Every bad line is refused in one reading, the first kShownRefusals of them shown; a line
// refused before its end is passed over, and only one longer than any list line ends reading.
TEST(BatchListReaderTest, EveryBadLineIsRefusedAtOnce) {
  const std::string longWord(60, '9');
  const struct {
    std::string list;
    std::size_t cases;
    std::size_t refused;
    const char* refusals;
  } cases[] = {
      {"7 9 16\n7 9\n2 3 5\n7 9 1x\n7 2 5\n", 2, 3,
       "list:2: expected three numbers N M K, found 2\n"
       "list:4: K: '1x' is not a 32-bit whole number\n"
       "list:5: M: 2 is out of range (3 to 100)"},
      {longWord + " 3 5\n7 // x\n2 3 5", 1, 2,
       "list:1: N: '999999999999999999999999999999999999999999999999...' is not a 32-bit whole "
       "number\n"
       "list:2: a comment starts with #, not //"},
      // A word too long for a number in a line without end: reading ends past the longest line.
      {longWord + std::string(70'000, '9') + "\n2 3 5\n", 0, 1,
       "list:1: N: '999999999999999999999999999999999999999999999999...' is not a 32-bit whole "
       "number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.substr(0, 20));
    BatchListReader reader("list");
    EXPECT_EQ(RefusalsOf(reader, {c.list}), c.refusals);
    EXPECT_EQ(reader.Cases().size(), c.cases);
    EXPECT_EQ(reader.RefusedLines(), c.refused);
  }

  std::string many;
  for (int line = 0; line < 25; ++line)
    many += "7 9 " + std::to_string(line) + "x\n";
  BatchListReader reader("list");
  const std::string shown = RefusalsOf(reader, {many});
  EXPECT_EQ(reader.Refusals().size(), kShownRefusals);
  EXPECT_EQ(reader.RefusedLines(), 25u);
  EXPECT_EQ(reader.Refusals().back().place, "list:20");
}

}  // namespace
}  // namespace quembly
