#include "package/PackageTexts.h"

#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "package/PackageTemplates.h"

namespace quembly {
namespace {

std::string FileOf(PackageFormat format, const PackageMeta& meta, const std::string& path) {
  for (const PackageFile& file : PackageTextFiles(format, meta, {2, 3})) {
    if (file.path == path) return file.bytes;
  }
  return "<none>";
}

// A title from the setter is written as itself in every format's own quoting, so that no
// quote, brace or line end of theirs breaks the file.
TEST(PackageTextsTest, TheTitleIsQuotedInEachFormatsOwnWay) {
  PackageMeta meta;
  meta.title = "A \"cut\" {board} & 50% \\ <more>\n";
  const struct {
    PackageFormat format;
    const char* path;
    const char* written;
  } cases[] = {
      {PackageFormat::Kattis, "problem.yaml",
       "name: \"A \\\"cut\\\" {board} & 50% \\\\ <more>\\x0a\"\n"},
      // BAPCtools puts the icpc title into its LaTeX as it is: escaped for LaTeX first.
      {PackageFormat::Icpc, "problem.yaml",
       "  en: \"A \\\"cut\\\" \\\\{board\\\\} \\\\& 50\\\\% \\\\textbackslash{} <more> \"\n"},
      {PackageFormat::Cms, "task.yaml",
       "title: \"A \\\"cut\\\" {board} & 50% \\\\ <more>\\x0a\"\n"},
      {PackageFormat::Tps, "problem.json",
       "\"title\": \"A \\\"cut\\\" {board} & 50% \\\\ <more>\\u000a\""},
      {PackageFormat::Polygon, "problem.xml",
       "value=\"A &quot;cut&quot; {board} &amp; 50% \\ &lt;more&gt; \"/>"},
      {PackageFormat::Kattis, "problem_statement/problem.en.tex",
       "\\problemname{A \"cut\" \\{board\\} \\& 50\\% \\textbackslash{} <more> }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(FileOf(c.format, meta, c.path).find(c.written), std::string::npos)
        << FileOf(c.format, meta, c.path);
  }
  // BAPCtools reads one person a name, and warns of ",", " and " or "&" in one.
  PackageMeta authors;
  authors.author = "Ann & Bob_1, Cy and Dee";
  EXPECT_NE(FileOf(PackageFormat::Icpc, authors, "problem.yaml")
                .find("  authors: [\"Ann\", \"Bob\\\\_1\", \"Cy\", \"Dee\"]\n"),
            std::string::npos)
      << FileOf(PackageFormat::Icpc, authors, "problem.yaml");
  authors.author = "Ann";
  EXPECT_NE(FileOf(PackageFormat::Icpc, authors, "problem.yaml").find("  authors: \"Ann\"\n"),
            std::string::npos);
  // DEL, which YAML takes only escaped, is escaped there whatever the command line lets by.
  meta.title =
      "a\x7f"
      "b";
  for (const auto& [format, path, line] :
       {std::tuple{PackageFormat::Kattis, "problem.yaml", "name: \"a\\x7fb\"\n"},
        std::tuple{PackageFormat::Cms, "task.yaml", "title: \"a\\x7fb\"\n"}}) {
    EXPECT_NE(FileOf(format, meta, path).find(line), std::string::npos)
        << FileOf(format, meta, path);
  }
}

// A template's places are filled in one pass: a title that names a place stays that text.
TEST(PackageTextsTest, ATitleThatNamesATemplatesPlaceStaysItself) {
  PackageMeta meta;
  meta.title = "@TESTS@ @COUNT@";
  const std::string xml = FileOf(PackageFormat::Polygon, meta, "problem.xml");
  EXPECT_NE(xml.find("value=\"@TESTS@ @COUNT@\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<test-count>5</test-count>"), std::string::npos);
  EXPECT_EQ(Filled("@A@@B@ @ @C@", {{"@A@", "@B@"}, {"@B@", "b"}}), "@B@b @ @C@");
  const std::string tex = FileOf(PackageFormat::Polygon, meta, "statements/english/problem.tex");
  EXPECT_NE(tex.find("\\begin{problem}{@TESTS@ @COUNT@}"), std::string::npos) << tex;
  EXPECT_NE(tex.find("\\exmpfile{../../tests/01}{../../tests/01.a}%\n\\exmpfile{../../tests/02}{../"
                     "../tests/02.a}%\n"),
            std::string::npos);
}

// The formats that name a problem apart from its title take a short name made of the title.
TEST(PackageTextsTest, ShortNamesComeFromTheTitle) {
  PackageMeta meta;
  meta.title =
      "Cut the Board! (2026) \xc3\xa9"
      "dition";
  EXPECT_NE(FileOf(PackageFormat::Cms, meta, "task.yaml").find("name: cut-the-board-2026-dition\n"),
            std::string::npos);
  EXPECT_NE(FileOf(PackageFormat::Tps, meta, "problem.json")
                .find("\"code\": \"cut-the-board-2026-dition\""),
            std::string::npos);
  EXPECT_NE(FileOf(PackageFormat::Polygon, meta, "problem.xml")
                .find("<problem short-name=\"cut-the-board-2026-dition\">"),
            std::string::npos);
  meta.title = "!!!";
  EXPECT_NE(FileOf(PackageFormat::Cms, meta, "task.yaml").find("name: quembly\n"),
            std::string::npos);
  meta.title = std::string(40, 'a');
  EXPECT_NE(
      FileOf(PackageFormat::Cms, meta, "task.yaml").find("name: " + std::string(32, 'a') + "\n"),
      std::string::npos);
}

TEST(PackageTextsTest, TheRightsOwnerGoesWithEveryLicenceButUnknownAndPublicDomain) {
  PackageMeta meta;
  meta.author = "A Setter";
  meta.license = "cc0";
  EXPECT_NE(FileOf(PackageFormat::Kattis, meta, "problem.yaml").find("rights_owner: \"A Setter\""),
            std::string::npos);
  meta.license = "public domain";
  EXPECT_EQ(FileOf(PackageFormat::Kattis, meta, "problem.yaml").find("rights_owner"),
            std::string::npos);
  EXPECT_TRUE(LicenceNeedsOwner("cc by-sa"));
  EXPECT_FALSE(LicenceNeedsOwner("unknown"));
}

// Each case made by the generator with its numbers, a secret one with its class as its
// description, and one case drawn by BAPCtools' seed for bt fuzz.
TEST(PackageTextsTest, BapcGeneratorsRunTheGeneratorForEveryCase) {
  const std::string yaml = BapcGenerators({{true, "01", {3, 2, 5000}},
                                           {false, "01-2-rows-one-piece", {3, 2, 1}},
                                           {false, "02-standard-above-max", {7, 4, 5000}}});
  for (const char* part :
       {"solution: /submissions/accepted/quembly.cpp\n",
        "  sample:\n    data:\n      \"01\":\n        generate: \"gen 2 3 5000\"\n  secret:\n",
        "      \"01-2-rows-one-piece\":\n        generate: \"gen 2 3 1\"\n"
        "        yaml: \"description: \\\"2 rows, k 1\\\"\\x0a\"\n",
        "      drawn:\n        generate: \"gen --seed {seed}\"\n  invalid_input:\n"}) {
    EXPECT_NE(yaml.find(part), std::string::npos) << part << "\nin\n" << yaml;
  }
  // A package with no sample still names the folder, empty.
  EXPECT_NE(BapcGenerators({{false, "01", {3, 2, 5000}}}).find("  sample:\n    data: {}\n"),
            std::string::npos);
}

// The texts take the uuid they are handed: the same texts for the same request.
TEST(PackageTextsTest, ProblemYamlTakesTheUuidItIsHanded) {
  PackageMeta meta;
  meta.uuid = "0b7c2f2e-8d5a-4c63-9a63-1c0d7b8f1e2a";
  const std::string yaml = FileOf(PackageFormat::Icpc, meta, "problem.yaml");
  EXPECT_NE(yaml.find("\nuuid: " + meta.uuid + "\n"), std::string::npos) << yaml;
  EXPECT_EQ(FileOf(PackageFormat::Icpc, meta, "problem.yaml"), yaml);
}

TEST(PackageTextsTest, GivenOptionsSetTheirLinesAndKeepTheRest) {
  const std::vector<MetaLine> lines = {{"f", "name:", "name: \"New\"", ""},
                                       {"f", "  authors:", "  authors: \"A\"", "credits:"},
                                       {"f", "license:", "license: \"cc0\"", ""}};
  const struct {
    const char* old;
    const char* updated;
  } cases[] = {
      // Each line replaced in its place, the setter's own lines kept.
      {"name: \"Old\"\n# mine\ncredits:\n  authors: \"B\"\nlicense: unknown\n",
       "name: \"New\"\n# mine\ncredits:\n  authors: \"A\"\nlicense: \"cc0\"\n"},
      // Missing lines go under their key, or with it at the end.
      {"name: \"Old\"\ncredits:\n  testers: \"C\"",
       "name: \"New\"\ncredits:\n  authors: \"A\"\n  testers: \"C\"\nlicense: \"cc0\"\n"},
      {"# mine\n", "# mine\nname: \"New\"\ncredits:\n  authors: \"A\"\nlicense: \"cc0\"\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithMetaLines(c.old, lines), c.updated) << c.old;
}

// A title or author that some format's metadata cannot carry is refused: bytes that are not
// UTF-8, controls (C0, DEL, C1, the NEL that YAML reads as a space), the line and paragraph
// separators and the noncharacters U+FFFE and U+FFFF; every other character is taken.
TEST(MetaTextFaultTest, ValidUtf8WithoutControlsAlone) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {"Cutting Boards", ""},
      // Umlauts, a dash, a die, a no-break space, a degree sign.
      {"Gr\xc3\xbc\xc3\x9f"
       "e \xe2\x80\x94 \xf0\x9f\x8e\xb2 \xc2\xa0\xc2\xb0",
       ""},
      {"bad\xff", "is not UTF-8"},
      {"\xc0\xaf", "is not UTF-8"},          // overlong
      {"\xed\xa0\x80", "is not UTF-8"},      // a surrogate
      {"\xed\xbf\xbf", "is not UTF-8"},      // the last low surrogate
      {"\xf4\x90\x80\x80", "is not UTF-8"},  // past U+10FFFF
      {"cut\xe2\x82", "is not UTF-8"},       // cut short
      {"a\tb", "holds U+0009, which the metadata cannot carry"},
      {"a\x1f", "holds U+001F, which the metadata cannot carry"},
      {"a\x7f", "holds U+007F, which the metadata cannot carry"},
      {"nel\xc2\x85", "holds U+0085, which the metadata cannot carry"},
      {"\xc2\x9f", "holds U+009F, which the metadata cannot carry"},
      {"\xe2\x80\xa8", "holds U+2028, which the metadata cannot carry"},
      {"\xef\xbf\xbe", "holds U+FFFE, which the metadata cannot carry"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MetaTextFault(c.text), c.fault) << testing::PrintToString(std::string(c.text));
  // Cut short is cut short, whatever bytes follow the text.
  EXPECT_EQ(MetaTextFault(std::string_view("ab\xc3\xa9", 3)), "is not UTF-8");
}

// A rerun writes Quembly's parts of a statement anew and keeps every byte of the setter's; a
// part the setter took the markers of, or one kept by the run, stays as it is.
TEST(PackageTextsTest, AStatementsPartsOfQuemblysFollowTheRunAndTheSettersStay) {
  const std::string fresh =
      "%% quembly begin: title\n\\problemname{New}\n%% quembly end: title\n"
      "%% quembly begin: samples\nfig 1\nfig 2\n%% quembly end: samples\n"
      "<!-- quembly begin: input -->\nn m k\n<!-- quembly end: input -->\n";
  const struct {
    const char* old;
    std::vector<std::string> kept;
    const char* updated;
  } cases[] = {
      // The setter's story and notes between the parts stay; the parts follow.
      {"%% quembly begin: title\n\\problemname{Old}\n%% quembly end: title\nMy story.\n"
       "%% quembly begin: samples\nfig 1\nfig 2\nfig 3\n%% quembly end: samples\nMy note.",
       {},
       "%% quembly begin: title\n\\problemname{New}\n%% quembly end: title\nMy story.\n"
       "%% quembly begin: samples\nfig 1\nfig 2\n%% quembly end: samples\nMy note."},
      // The title is kept without --title.
      {"%% quembly begin: title\n\\problemname{Old}\n%% quembly end: title\n",
       {"title"},
       "%% quembly begin: title\n\\problemname{Old}\n%% quembly end: title\n"},
      // A part without its markers is the setter's now.
      {"\\problemname{Mine}\n%% quembly begin: samples\n%% quembly end: samples\n",
       {},
       "\\problemname{Mine}\n%% quembly begin: samples\nfig 1\nfig 2\n%% quembly end: samples\n"},
      {"%% quembly begin: samples\nno end marker\n",
       {},
       "%% quembly begin: samples\nno end marker\n"},
      // Markdown's comments, as in TPS's index.md.
      {"## Input\n<!-- quembly begin: input -->\nold\n<!-- quembly end: input -->\nMine.\n",
       {},
       "## Input\n<!-- quembly begin: input -->\nn m k\n<!-- quembly end: input -->\nMine.\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WithQuemblyParts(c.old, fresh, c.kept), c.updated) << c.old;
}

}  // namespace
}  // namespace quembly
