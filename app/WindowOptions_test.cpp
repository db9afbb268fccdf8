/*
 * Checks what ParseWindowArguments returns for typed command lines: a WindowExit with status and
 * text, or a WindowOptions with the folder. The checks go from the early endings and the help's
 * layout, through the folder's choice and Qt's own options, to the failures of --in-documents.
 * Tests of --in-documents change environment variables of the whole process, so they save the old
 * values first and put them back straight after the parse, before checking the result. Scratch
 * folders stand in for the user's home.
 */
#include "app/WindowOptions.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "run/VersionText.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

TEST(WindowOptionsTest, HelpVersionAndMistakesEndTheProgramAtOnce) {
  const struct {
    QStringList arguments;
    int status;
    // Compared as a prefix, so a row can give just the start of a long text; an empty one matches
    // whatever was printed.
    std::string outStart;
    // Compared whole, with its closing newline.
    const char* err;
  } cases[] = {
      {{"quembly", "--help"}, 0, "Usage: quembly [--dir DIR | --in-documents]\n", ""},
      {{"quembly", "-h"}, 0, "Usage: quembly [--dir DIR | --in-documents]\n", ""},
      {{"quembly", "--version"},
       0,
       std::string("quembly (Quembly) ") + VersionNumber() + "\nCopyright (C) 2026",
       ""},
      {{"quembly", "--bogus"}, 2, "", "quembly: unknown option '--bogus'\n"},
      // The argument as it was given, escaped: Qt's message showed "x", and the escape raw.
      {{"quembly", "--\033[2Jx"}, 2, "", "quembly: unknown option '--\\e[2Jx'\n"},
      {{"quembly", "-x"}, 2, "", "quembly: unknown option '-x'\n"},
      {{"quembly", "--version=2"}, 2, "", "quembly: unknown option '--version=2'\n"},
      // Qt's own options are QApplication's: passed by, and the rest read as always.
      {{"quembly", "-style", "fusion", "--bogus"}, 2, "", "quembly: unknown option '--bogus'\n"},
      {{"quembly", "-reverse", "--platform=xcb", "-x"}, 2, "", "quembly: unknown option '-x'\n"},
      {{"quembly", "cases"}, 2, "", "quembly: unexpected argument 'cases'\n"},
      {{"quembly", "--dir"}, 2, "", "quembly: --dir needs a value\n"},
      {{"quembly", "--dir", "/no/such/folder"},
       2,
       "",
       "quembly: --dir: '/no/such/folder' is not a folder\n"},
      {{"quembly", "--dir", ".", "--in-documents"},
       2,
       "",
       "quembly: give either --dir or --in-documents, not both\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const auto parsed = ParseWindowArguments(c.arguments);
    // Stops the test here on the wrong alternative, since std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<WindowExit>(parsed));
    const WindowExit& exit = std::get<WindowExit>(parsed);
    EXPECT_EQ(exit.status, c.status);
    EXPECT_EQ(exit.out.rfind(c.outStart, 0), 0u) << exit.out;
    EXPECT_EQ(exit.err, c.err);
  }
}

TEST(WindowOptionsTest, HelpNamesEveryOption) {
  const auto parsed = ParseWindowArguments({"quembly", "--help"});
  const std::string help = std::get<WindowExit>(parsed).out;
  // The newline and two spaces tie each name to the start of its own line, so a mention inside
  // another option's help does not count.
  for (const char* option :
       {"\n  --help ", "\n  --version ", "\n  --dir DIR ", "\n  --in-documents "}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // Within a terminal's 80 columns.
  std::size_t start = 0;
  // Steps line by line: for "ab\ncd\n", start goes 0, 3, 6 and the loop ends at the size. A last
  // line without a newline is measured up to the end of the text. Lengths are in bytes.
  while (start < help.size()) {
    const std::size_t end = help.find('\n', start);
    EXPECT_LE((end == std::string::npos ? help.size() : end) - start, 80u)
        << help.substr(start, end - start);
    start = end == std::string::npos ? help.size() : end + 1;
  }
}

TEST(WindowOptionsTest, TheFolderToWriteInto) {
  ScratchDir dir;
  EXPECT_EQ(std::get<WindowOptions>(ParseWindowArguments({"quembly"})).folder, ".");
  const auto chosen =
      ParseWindowArguments({"quembly", "--dir", QString::fromStdString(dir.Path().string())});
  EXPECT_EQ(std::get<WindowOptions>(chosen).folder, dir.Path().string());

  const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(dir.Path().string()));
  // Qt on Linux looks here for the user's own choice of documents folder. With nothing at this
  // path it falls back to Documents under HOME, which is not there either, so DocumentsFolder
  // settles on HOME itself.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir / "config"));
  const auto documents = ParseWindowArguments({"quembly", "--in-documents"});
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", config);
  const std::string folder = std::get<WindowOptions>(documents).folder;
  // With no documents folder, the home folder's Quembly, made on the spot.
  EXPECT_EQ(folder, dir / "Quembly");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// Each list must parse as if Qt's options were absent. "-style fusion" drops two arguments,
// "-style=fusion" and "-reverse" one, and a second dash changes nothing. A value left behind, such
// as "offscreen", would be refused as an unexpected argument.
TEST(WindowOptionsTest, QtsOwnOptionsAreTakenAsAQtProgramTakesThem) {
  for (const QStringList& arguments :
       {QStringList{"quembly", "-style", "fusion"}, QStringList{"quembly", "-reverse"},
        QStringList{"quembly", "-style=fusion", "--dir", "."},
        QStringList{"quembly", "--platform", "offscreen", "-qwindowgeometry", "400x300"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const auto parsed = ParseWindowArguments(arguments);
    // The streamed message is evaluated only when the check fails, so std::get does not throw on
    // success.
    ASSERT_TRUE(std::holds_alternative<WindowOptions>(parsed)) << std::get<WindowExit>(parsed).err;
    EXPECT_EQ(std::get<WindowOptions>(parsed).folder, ".");
  }
}

// A documents folder that cannot be made is named, with the system's reason.
TEST(WindowOptionsTest, AFolderThatCannotBeMadeIsNamedWithTheReason) {
  ScratchDir dir;
  WriteFile(dir / "Quembly", "");  // a file where the folder would be made
  const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(dir.Path().string()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir / "config"));
  const auto parsed = ParseWindowArguments({"quembly", "--in-documents"});
  qputenv("HOME", home);
  qputenv("XDG_CONFIG_HOME", config);
  ASSERT_TRUE(std::holds_alternative<WindowExit>(parsed));
  // Status 1, not 2: the command line was right, but making the folder failed.
  EXPECT_EQ(std::get<WindowExit>(parsed).status, 1);
  EXPECT_EQ(std::get<WindowExit>(parsed).err,
            "quembly: " + (dir / "Quembly") + ": cannot make the folder: Not a directory\n");
}

// Without a home folder, or with a relative one, --in-documents names no folder rather than the
// root of the file system.
TEST(WindowOptionsTest, InDocumentsNeedsAHome) {
  const QByteArray home = qgetenv("HOME");
  for (const char* value : {"", "relative/home"}) {
    SCOPED_TRACE(value);
    // The empty entry means no HOME at all, so the variable is removed instead of set.
    if (*value == '\0') {
      qunsetenv("HOME");
    } else {
      qputenv("HOME", value);
    }
    const auto parsed = ParseWindowArguments({"quembly", "--in-documents"});
    // Restored in each round. XDG_CONFIG_HOME can stay as it is, because the refusal comes before
    // the documents folder is looked up.
    qputenv("HOME", home);
    ASSERT_TRUE(std::holds_alternative<WindowExit>(parsed));
    EXPECT_EQ(std::get<WindowExit>(parsed).status, 2);
    EXPECT_EQ(std::get<WindowExit>(parsed).err,
              "quembly: --in-documents: HOME is not set to a folder's full path\n");
  }
}

// A home that names no folder is refused, and neither it nor its parents are made.
TEST(WindowOptionsTest, InDocumentsMakesNoMissingHome) {
  const QByteArray home = qgetenv("HOME");
  ScratchDir dir;
  // Two levels are missing, so the last check, on the upper one, shows that neither was made.
  const std::string missing = dir / "no/such";
  qputenv("HOME", QByteArray::fromStdString(missing));
  const auto parsed = ParseWindowArguments({"quembly", "--in-documents"});
  qputenv("HOME", home);
  ASSERT_TRUE(std::holds_alternative<WindowExit>(parsed));
  EXPECT_EQ(std::get<WindowExit>(parsed).status, 2);
  EXPECT_EQ(std::get<WindowExit>(parsed).err,
            "quembly: --in-documents: HOME, '" + missing + "', is not a folder\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "no"));
}

}  // namespace
}  // namespace quembly
