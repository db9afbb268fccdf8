/*
 * Runs quembly-gen as a user would and checks what can be seen from outside: the exit status, the
 * text on both outputs and the files left in a scratch folder. Arguments, and a text that stands
 * for standard input, go in through Gen, and the GenResult that comes back is compared word for
 * word in the error cases. Status 0 means the files are in place, 1 a file error and 2 a refused
 * argument or list line. The refusal tests also look at the folder's names afterwards, since a
 * refused run must leave nothing behind. Saved pictures are checked against a board drawn afresh
 * through BuildPartition and DrawBoard.
 */
#include "cli/QuemblyGen.h"

#include <cerrno>
#include <filesystem>
#include <set>
#include <sstream>

#include <QImage>
#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "partition/PieceGrid.h"
#include "picture/PartitionDrawing.h"
#include "run/VersionText.h"
#include "testing/ImagePixels.h"
#include "testing/QuemblyGenRun.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;
using Result = GenResult;

// The input is read only where the arguments ask for standard input, as --batch - does; the
// default gives such a run an empty list.
Result Gen(const std::vector<std::string>& args, const std::string& input = "") {
  return RunQuemblyGen(args, input);
}

// GoogleTest makes a new fixture for each test, so no test sees another's files. The rows looped
// over within one test do share the folder.
class QuemblyGenTest : public testing::Test {
 protected:
  std::string Dir() const { return dir.Path().string(); }
  ScratchDir dir;
};

TEST_F(QuemblyGenTest, OneCaseWritesBothFilesAndPrintsTheCount) {
  const Result r = Gen({"2", "3", "5000", "--dir", Dir()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "2\n");
  EXPECT_EQ(r.err, "");
  // The board is two rows of three numbers, one for each cell, and the largest, 2, is the printed
  // count. The lines end in CR LF, which the comparison keeps.
  EXPECT_EQ(ReadFile(dir / "qb.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(ReadFile(dir / "qb.in"), "2 3\r\n5000\r\n");
}

// Every kind of run first removes the temporaries that a run killed while putting the same
// files in place left beside them, and keeps a setter's files of a like name and the
// temporaries of files it does not write (a longer batch's).
TEST_F(QuemblyGenTest, EveryRunRemovesTheTemporariesAKilledRunLeft) {
  // The rows leave out --dir, which the loop adds. With a list of one case, the numbered names
  // stop at 01, or at input0.txt in the cms layout, which counts from 0; the next number is
  // therefore a file this run does not write.
  const struct {
    std::vector<std::string> args;
    const char* file;   // a file the run writes, beside which a killed run left its temporary
    const char* other;  // a file it does not write, whose temporary stays; "" for none
  } rows[] = {
      {{"2", "3", "5000"}, "qb.out", ""},
      {{"2", "3", "5000", "--name", "case"}, "case.in", ""},
      {{"2", "3", "5000", "--picture", "PICTURE"}, "p.svg", ""},
      {{"--batch", "-"}, "qb.01.in", "qb.02.in"},
      {{"--batch", "-", "--layout", "kattis"}, "data/secret/01.ans", "data/secret/02.ans"},
      {{"--batch", "-", "--layout", "cms"}, "input/input0.txt", "input/input1.txt"},
      {{"--batch", "-", "--pictures", "svg"}, "qb.01.svg", "qb.02.svg"},
      {{"--package", "icpc", "--batch", "-"}, "data/sample/01.in", ""},
      {{"--package", "tps", "--batch", "-"}, "tests/1-01.in", ""},
  };
  // The name of a temporary that a killed run left beside `file`.
  const auto leftBeside = [](const std::filesystem::path& file) {
    // For qb.out this gives .qb.out.AbCdEfGhIj12 in the same folder: a dot, the full file name, a
    // dot and twelve letters or digits.
    return (file.parent_path() / ("." + file.filename().string() + ".AbCdEfGhIj12")).string();
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    // A folder for each row, because several rows write the same names and would otherwise find an
    // earlier row's files.
    ScratchDir run;
    const std::filesystem::path file = run / row.file;
    // The layouts put their files in subfolders, which must exist before the leftovers can be
    // planted. The other file of a row lies in the same folder, so this serves both.
    std::filesystem::create_directories(file.parent_path());
    const std::string left = (file.parent_path() / ("." + file.filename().string())).string();
    WriteFile(leftBeside(file), "left by a killed run");
    // It has the temporary's leading dot and file name and differs only in its ending, so a
    // clean-up that matched the beginning alone would delete it.
    WriteFile(left + ".backup", "the setter's");
    if (*row.other != '\0') WriteFile(leftBeside(run / row.other), "a longer batch's");
    std::vector<std::string> args = row.args;
    // The picture's path depends on the row's scratch folder, so the table holds a marker that is
    // replaced here.
    for (std::string& arg : args) {
      if (arg == "PICTURE") arg = run / "p.svg";
    }
    args.insert(args.end(), {"--dir", run.Path().string()});
    const Result r = Gen(args, "3 4 5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(leftBeside(file)));
    EXPECT_EQ(ReadFile(left + ".backup"), "the setter's");
    if (*row.other != '\0') {
      EXPECT_TRUE(std::filesystem::exists(leftBeside(run / row.other)));
    }
  }
}

TEST_F(QuemblyGenTest, NumbersAreReadLikeTheBoxes) {
  // A $ or 0x, in either case of x, starts a hexadecimal number: $64 is 100 and -X10 is -16. A
  // blank in front is accepted. K limits the count, so the board of 2 by 100 with K 16 gives 16
  // pieces, and a negative K gives 0.
  const struct {
    std::vector<std::string> numbers;
    const char* count;
    const char* input;
  } cases[] = {
      {{"2", "3", "-1"}, "0\n", "2 3\r\n-1\r\n"},  // a negative K is a number, not an option
      {{"2", "$64", "$10"}, "16\n", "2 100\r\n16\r\n"},
      {{" 7", "7", "-0x1"}, "0\n", "7 7\r\n-1\r\n"},
      {{"2", "3", "-X10"}, "0\n", "2 3\r\n-16\r\n"},  // a letter after the minus: still a number
      {{"--dir=" + Dir(), "4", "4", "5000"}, "5\n", "4 4\r\n5000\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.numbers;
    // The last row brings its own --dir, in front of the numbers and joined by =, so it gets no
    // second one.
    if (args[0].rfind("--dir", 0) != 0) args.insert(args.end(), {"--dir", Dir()});
    const Result r = Gen(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.count);
    EXPECT_EQ(ReadFile(dir / "qb.in"), c.input);
  }
}

TEST_F(QuemblyGenTest, RefusedArgumentsWriteNothing) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"2", "2", "5"}, "quembly-gen: M: 2 is out of range (3 to 100)\n"},
      {{"7 ", "3", "5"}, "quembly-gen: N: '7 ' is not a 32-bit whole number\n"},
      {{"2", "3", "1e3"}, "quembly-gen: K: '1e3' is not a 32-bit whole number\n"},
      {{"101", "3", "5"}, "quembly-gen: N: 101 is out of range (2 to 100)\n"},
      {{"2", "3"}, "quembly-gen: K is missing: expected N M K, given '2' '3' (see --help)\n"},
      {{"7"}, "quembly-gen: M and K are missing: expected N M K, given '7' (see --help)\n"},
      {{"2", "3", "4", "5"}, "quembly-gen: one number too many: '5' after N M K (see --help)\n"},
      {{"2", "3", "4", "5", "-6"},
       "quembly-gen: 2 numbers too many: '5' '-6' after N M K (see --help)\n"},
      {{"2", "3", "4", "--color"},
       "quembly-gen: unknown option '--color' (did you mean --colours?)\n"},
      {{"2", "3", "-Y"}, "quembly-gen: unknown option '-Y'\n"},
      {{"2", "3", "4", "--dir"}, "quembly-gen: --dir needs a value\n"},
      {{"2", "3", "4", "--batch", "-"},
       "quembly-gen: give either N M K or --batch LIST, not both\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The row that ends in --dir tests an option without a value; a folder put behind it would
    // become that value.
    if (args.back() != "--dir") args.insert(args.begin(), {"--dir", Dir()});
    const Result r = Gen(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  // One look after all the rows is enough, as a file written by any of them would still be there.
  EXPECT_TRUE(dir.Names().empty());
}

TEST_F(QuemblyGenTest, BatchNumbersItsCasesAndSkipsCommentsAndBlanks) {
  // Only two of these six lines are cases; the tabs, the double blank and the CR LF of the second
  // must not matter. The 98 added below make 100.
  std::string list = "# setter's cases\n2 3 5000\n\n   \n\t4\t4  5000\r\n  # indented note\n";
  for (int i = 0; i < 98; ++i)
    list += "2 3 1\n";
  const Result r = Gen({"--batch", "-", "--dir", Dir()}, list);
  EXPECT_EQ(r.status, 0) << r.err;
  // 100 cases: three digits each, so that the names sort in case order.
  EXPECT_EQ(r.out.substr(0, 42), "001 2 3 5000 2\n002 4 4 5000 5\n003 2 3 1 1\n");
  // A printed line holds the case's number, N, M, K and the count. The line end in front makes
  // sure that 100 starts a line.
  EXPECT_NE(r.out.find("\n100 2 3 1 1\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "qb.001.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(ReadFile(dir / "qb.002.in"), "4 4\r\n5000\r\n");
  // K is 1 here, so one piece is placed and the cells it leaves open are 0.
  EXPECT_EQ(ReadFile(dir / "qb.100.out"), "0 0 1\r\n0 1 1\r\n");
  EXPECT_EQ(dir.Names().size(), 200u);
}

TEST_F(QuemblyGenTest, BadBatchLineIsReportedAndNothingIsWritten) {
  WriteFile(dir / "cases.txt", "2 3 5000\n# fine so far\n4 2 9\n");
  const Result r = Gen({"--batch", dir / "cases.txt", "--dir", Dir()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "quembly-gen: " + dir / "cases.txt" + ":3: M: 2 is out of range (3 to 100)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.Names(), std::set<std::string>{"cases.txt"});

  const Result fields = Gen({"--batch", "-", "--dir", Dir()}, "2 3\n");
  EXPECT_EQ(fields.status, 2);
  EXPECT_EQ(fields.err, "quembly-gen: standard input:1: expected three numbers N M K, found 2\n");
}

TEST_F(QuemblyGenTest, FileErrorStopsTheBatchAndKeepsEarlierCases) {
  // A folder under the name of the second case's output makes putting that file in place fail.
  std::filesystem::create_directory(dir / "qb.02.out");
  const Result r = Gen({"--batch", "-", "--dir", Dir()}, "2 3 5000\n2 4 5000\n2 5 5000\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "01 2 3 5000 2\n");
  EXPECT_EQ(r.err, "quembly-gen: " + dir / "qb.02.out" + ": File access denied\n");
  EXPECT_EQ(ReadFile(dir / "qb.01.in"), "2 3\r\n5000\r\n");
  // qb.02.in is absent, so the failed case leaves no half of itself, and the third case was not
  // begun.
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.01.in", "qb.01.out", "qb.02.out"}));
}

// Looks at one path as a folder the user may not search would: Stat is denied.
class DeniedPath final : public FileSystemWrapper {
 public:
  explicit DeniedPath(std::string path) : FileSystemWrapper(RealFileSystem()), path_(path) {}
  // The error is the return value, as an errno number. The path must match exactly what --dir was
  // given; all other paths go to the real file system. Changing the folder's permissions instead
  // would not work for a test run as root, who is denied nothing.
  int Stat(const std::string& path, FileStatus& status) override {
    return path == path_ ? EACCES : FileSystemWrapper::Stat(path, status);
  }

 private:
  std::string path_;
};

// A missing list is a file error; a --dir that names no folder is refused, naming it and why,
// before anything is written: for one case, a batch and a package alike.
TEST_F(QuemblyGenTest, MissingListOrFolderIsAFileError) {
  const Result list = Gen({"--batch", dir / "none.txt"});
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.err, "quembly-gen: " + dir / "none.txt" + ": File not found\n");

  WriteFile(dir / "afile", "");
  WriteFile(dir / "one.txt", "4 7 5000\n");
  // A link's relative target is looked up from the link's own folder, so this one leads to itself
  // without end, and the next leads to a name that is not there.
  fs::create_directory_symlink("loop", dir / "loop");
  fs::create_directory_symlink("none", dir / "dangling");
  fs::create_directory_symlink("afile", dir / "tofile");
  // Longer than the 255 bytes that common file systems allow for one name.
  const std::string longName(300, 'x');
  const std::vector<std::string> one = {"2", "3", "5", "--dir"};
  const std::vector<std::string> batch = {"--batch", dir / "one.txt", "--dir"};
  const std::vector<std::string> package = {"--package", "icpc", "--batch", dir / "one.txt",
                                            "--dir"};
  const struct {
    std::vector<std::string> args;
    std::string folder;
    const char* why;
  } cases[] = {
      {one, "none", " does not exist"},
      {one, "dangling", " does not exist"},
      {one, "afile", " is not a folder"},
      {one, "tofile", " is not a folder"},
      {one, "loop", ": Too many levels of symbolic links"},
      {one, longName, ": File name too long"},
      {one, "denied", ": Permission denied"},
      {batch, "none", " does not exist"},
      {batch, "afile", " is not a folder"},
      {batch, "loop", ": Too many levels of symbolic links"},
      {package, "afile", " is not a folder"},
      {package, "loop", ": Too many levels of symbolic links"},
      {package, "denied", ": Permission denied"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    args.push_back(dir / c.folder);
    DeniedPath denied(dir / "denied");
    std::istringstream in;
    const GenResult r = RunQuemblyGen(args, in, denied);
    EXPECT_EQ(r.status, 2) << c.folder;
    // Each reason brings its own separator, a blank or a colon. The / binds tighter than +, so the
    // path is joined before the text is put around it.
    EXPECT_EQ(r.err, "quembly-gen: --dir: '" + dir / c.folder + "'" + c.why + "\n");
  }
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"afile", "dangling", "loop", "one.txt", "tofile"}));
}

// The saved picture must be the window's drawing of the same board, pixel for pixel.
void ExpectPictureOf(const std::string& png, int m, int n, int width, int height) {
  // M comes before N here, the reverse of the command line: the board 4 7 is passed as 7, 4.
  const QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  // Fills PieceGrid, which DrawBoard then reads, so it must come first. The 5000 has to equal the
  // K of the runs being checked.
  BuildPartition(m, n, 5000);
  Bitmap expected;
  DrawBoard(PieceGrid, m, n, width, height, expected);
  EXPECT_EQ(PixelDifference(expected, image), "");
}

TEST_F(QuemblyGenTest, PictureIsTheWindowsDrawing) {
  const Result r = Gen({"4", "7", "5000", "--dir", Dir(), "--picture", dir / "board.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "9\n");
  // 833 by 409 is the size used when --picture-size is not given.
  ExpectPictureOf(dir / "board.png", 7, 4, 833, 409);

  const Result sized = Gen({"7", "7", "5000", "--dir", Dir(), "--picture=" + dir / "big.png",
                            "--picture-size", "1920x1080"});
  EXPECT_EQ(sized.status, 0) << sized.err;
  ExpectPictureOf(dir / "big.png", 7, 7, 1920, 1080);
}

TEST_F(QuemblyGenTest, BadPictureSizeIsRefusedAndNothingIsWritten) {
  // Stricter than the reading of N M K: a blank in front and a capital X are refused here. 0 and
  // 10001 lie just outside the range.
  for (const char* size :
       {"0x5", "833", "833x", "x409", "-5x5", "10001x5", "5x5x5", " 5x5", "5X5"}) {
    const Result r =
        Gen({"2", "3", "5000", "--dir", Dir(), "--picture", dir / "p.png", "--picture-size", size});
    EXPECT_EQ(r.status, 2) << size;
    EXPECT_EQ(r.err, std::string("quembly-gen: --picture-size: '") + size +
                         "' is not WIDTHxHEIGHT, each from 1 to 10000\n");
  }
  // A size without a picture is refused, and so is a single picture for a whole batch.
  EXPECT_EQ(Gen({"2", "3", "5", "--picture-size", "5x5"}).status, 2);
  EXPECT_EQ(Gen({"--batch", "-", "--picture", dir / "p.png"}).status, 2);
  EXPECT_TRUE(dir.Names().empty());
}

TEST(QuemblyGenHelpTest, HelpAndVersion) {
  const Result help = Gen({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: quembly-gen N M K [--dir DIR]"), std::string::npos);
  for (const char* part : {"$, x or 0x", "N from 2 to 100, M from 3 to 100", "DIR/qb.NN.in",
                           "Exit status: 0", "2 a bad argument", "Examples:",
                           "quembly-gen --suggest > cases.txt", "quembly-gen --coverage cases.txt",
                           "quembly-gen --package kattis --dir myproblem --batch cases.txt"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  // Within a terminal's 80 columns, each character of UTF-8 one column.
  std::size_t start = 0;
  while (start < help.out.size()) {
    const std::size_t end = help.out.find('\n', start);
    const std::string line = help.out.substr(start, end - start);
    std::size_t columns = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted. A two-byte character
    // such as C3 A9 adds one column, for C3 alone.
    for (const char c : line)
      columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    EXPECT_LE(columns, 80u) << line;
    start = end == std::string::npos ? help.out.size() : end + 1;
  }
  const Result version = Gen({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')),
            std::string("quembly-gen (Quembly) ") + VersionNumber());
  EXPECT_NE(version.out.find("License MIT"), std::string::npos);
}

}  // namespace
}  // namespace quembly
