// The picture options of quembly-gen, and the vector pictures checked the way a statement's
// reader sees them: an SVG rasterised at 1:1 by rsvg-convert and a PDF rendered at 72 dots an
// inch by pdftoppm show exactly the pixels of the PNG of the same board and size.
#include <unistd.h>

#include <cstdlib>

#include <QImage>
#include <gtest/gtest.h>

#include "partition/BuildPartition.h"
#include "picture/BitmapImage.h"
#include "picture/PictureExport.h"
#include "picture/PieceColours.h"
#include "picture/PieceNumbers.h"
#include "platform/Quote.h"
#include "testing/ImagePixels.h"
#include "testing/QuemblyGenRun.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

// Runs a rasteriser; the paths come from the test's own scratch folder.
void Rasterise(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

QImage Loaded(const std::string& path) {
  return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

TEST(PictureFormatsTest, SvgAndPdfGiveThePngsPixels) {
  const struct {
    const char *n, *m, *k;
  } boards[] = {{"2", "3", "5000"}, {"7", "9", "16"}, {"100", "100", "5000"}};
  for (const auto& board : boards) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--colours"}, {"--cell", "3", "--colours"}}) {
      SCOPED_TRACE(std::string(board.n) + " " + board.m + " " + board.k +
                   (options.empty() ? "" : " " + options.front()) +
                   (options.size() > 1 ? "..." : ""));
      ScratchDir dir;
      for (const char* suffix : {"png", "svg", "pdf"}) {
        std::vector<std::string> args = {board.n,
                                         board.m,
                                         board.k,
                                         "--dir",
                                         dir.Path().string(),
                                         "--picture",
                                         dir / (std::string("board.") + suffix)};
        args.insert(args.end(), options.begin(), options.end());
        const GenResult r = RunQuemblyGen(args);
        ASSERT_EQ(r.status, 0) << r.err;
      }
      Rasterise("rsvg-convert '" + dir / "board.svg" + "' -o '" + dir / "svg.png" + "'");
      Rasterise("pdftoppm -r 72 -png -singlefile '" + dir / "board.pdf" + "' '" + dir / "pdf" +
                "'");
      const QImage png = Loaded(dir / "board.png");
      ASSERT_FALSE(png.isNull());
      EXPECT_EQ(PixelDifference(PixelsOf(png), PixelsOf(Loaded(dir / "svg.png"))), "") << "SVG";
      EXPECT_EQ(PixelDifference(PixelsOf(png), PixelsOf(Loaded(dir / "pdf.png"))), "") << "PDF";
    }
  }
}

TEST(PictureFormatsTest, CellSizesThePictureAndNumbersAreWritten) {
  ScratchDir dir;
  const GenResult r = RunQuemblyGen({"2", "3", "5000", "--dir", dir.Path().string(), "--picture",
                                     dir / "b.png", "--cell", "40", "--numbers"});
  ASSERT_EQ(r.status, 0) << r.err;
  const QImage numbered = Loaded(dir / "b.png");
  EXPECT_EQ(numbered.size(), QSize(121, 81));
  ASSERT_EQ(RunQuemblyGen({"2", "3", "5000", "--dir", dir.Path().string(), "--picture",
                           dir / "plain.png", "--cell", "40"})
                .status,
            0);
  EXPECT_NE(PixelDifference(PixelsOf(Loaded(dir / "plain.png")), PixelsOf(numbered)), "");

  ASSERT_EQ(RunQuemblyGen({"2", "3", "5000", "--dir", dir.Path().string(), "--picture",
                           dir / "b.svg", "--cell", "40", "--numbers"})
                .status,
            0);
  const std::string svg = ReadFile(dir / "b.svg");
  EXPECT_NE(svg.find(">1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2</text>"), std::string::npos);
  EXPECT_NE(svg.find(R"(width="121" height="81")"), std::string::npos);
}

// A number is drawn at the smallest size of digits (7 pixels) or larger, never smaller: a box of
// 12 pixels takes 7-pixel digits, one of 11 pixels none.
TEST(PictureFormatsTest, DigitsSmallerThanSevenPixelsAreLeftOut) {
  const struct {
    int height;
    bool drawn;
  } cases[] = {{11, false}, {12, true}, {40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    Bitmap bitmap;
    bitmap.SetSize(40, c.height);
    bitmap.SetBrushColor(kWhite);
    bitmap.FillRect(0, 0, 40, c.height);
    const Bitmap blank = bitmap;
    PaintNumbers({PieceLabel{8, 0, 0, 40, c.height}}, bitmap);
    EXPECT_EQ(PixelDifference(PixelsOf(WrapBitmap(blank)), PixelsOf(WrapBitmap(bitmap))) != "",
              c.drawn);
  }
}

// An SVG says each colour once: one path for all the black (the lines and the empty cells),
// one for each piece colour, each rectangle a few bytes of it.
TEST(PictureFormatsTest, AnSvgIsOnePathPerColour) {
  ScratchDir dir;
  const auto count = [](const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  };
  for (const bool coloured : {false, true}) {
    std::vector<std::string> args = {
        "100", "100", "5000", "--dir", dir.Path().string(), "--picture", dir / "big.svg"};
    if (coloured) args.push_back("--colours");
    ASSERT_EQ(RunQuemblyGen(args).status, 0);
    const std::string svg = ReadFile(dir / "big.svg");
    const std::size_t paths = count(svg, "<path ");
    EXPECT_EQ(count(svg, "<g"), 0u);
    if (!coloured) {
      EXPECT_EQ(paths, 1u);
      EXPECT_NE(svg.find("<path fill=\"#000000\""), std::string::npos);
    } else {
      EXPECT_GE(paths, 4u);  // black and at least three piece colours
      EXPECT_LE(paths, 1u + kPiecePalette.size());
    }
    EXPECT_EQ(count(svg, "fill=\"#000000\""), 1u) << "black is said once";
  }
}

// The largest sizes that the help names are made, not refused: an area is drawn for, the board
// fitted into it; a cell size gives the picture's size.
TEST(PictureFormatsTest, TheLargestSizesThatTheHelpNamesAreMade) {
  ScratchDir dir;
  const struct {
    std::vector<std::string> size;
    QSize within;
  } cases[] = {
      {{"--picture-size", "10000x1"}, QSize(10000, 1)},
      {{"--picture-size", "1x10000"}, QSize(1, 10000)},
      {{"--cell", "100"}, QSize(301, 201)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size[1]);
    std::vector<std::string> args = {
        "2", "3", "5000", "--dir", dir.Path().string(), "--picture", dir / "big.png"};
    args.insert(args.end(), c.size.begin(), c.size.end());
    const GenResult r = RunQuemblyGen(args);
    ASSERT_EQ(r.status, 0) << r.err;
    const QSize made = Loaded(dir / "big.png").size();
    EXPECT_TRUE(made.width() >= 1 && made.height() >= 1 && made.width() <= c.within.width() &&
                made.height() <= c.within.height());
    if (c.size[0] == "--cell") {
      EXPECT_EQ(made, c.within);
    }
  }
}

// Under SOURCE_DATE_EPOCH a PDF carries that time, in UTC, whatever the clock and the time zone
// say: the same bytes every time.
TEST(PictureFormatsTest, PdfIsTheSameEveryTimeUnderSourceDateEpoch) {
  ScratchDir dir;
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "1700000000", 1), 0);
  const char* zones[] = {"UTC0", "JST-9", "EST5EDT"};
  for (const char* zone : zones) {
    setenv("TZ", zone, 1);
    tzset();
    const GenResult r = RunQuemblyGen({"7", "9", "16", "--dir", dir.Path().string(), "--picture",
                                       dir / (std::string(zone) + ".pdf"), "--colours"});
    ASSERT_EQ(r.status, 0) << r.err;
    sleep(1);  // the clock moves on between them
  }
  unsetenv("SOURCE_DATE_EPOCH");
  const std::string first = ReadFile(dir / "UTC0.pdf");
  for (const char* zone : zones)
    EXPECT_EQ(ReadFile(dir / (std::string(zone) + ".pdf")), first);
  EXPECT_NE(first.find("/CreationDate (D:20231114221320Z)"), std::string::npos);
}

// A SOURCE_DATE_EPOCH that is no plain whole number of seconds is refused before anything is
// written, rather than silently giving the time of now.
TEST(PictureFormatsTest, AMalformedSourceDateEpochIsRefused) {
  ScratchDir dir;
  for (const char* value : {"abc", "-5", "1e9", " 5", "", "253402300800"}) {
    SCOPED_TRACE(value);
    ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", value, 1), 0);
    const GenResult r =
        RunQuemblyGen({"7", "9", "16", "--dir", dir.Path().string(), "--picture", dir / "a.pdf"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quembly-gen: SOURCE_DATE_EPOCH: " + Quoted(value) +
                         " is not a whole number of seconds\n");
    EXPECT_TRUE(dir.Names().empty());
  }
  // So are packages whose statement Quembly makes as a PDF; an icpc package makes none.
  ASSERT_EQ(setenv("SOURCE_DATE_EPOCH", "abc", 1), 0);
  for (const char* format : {"cms", "kattis", "polygon"}) {
    SCOPED_TRACE(format);
    const GenResult r = RunQuemblyGen({"--package", format, "--dir", dir / "p"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(dir.Names().empty());
  }
  EXPECT_EQ(RunQuemblyGen({"--package", "icpc", "--dir", dir / "p"}).status, 0);
  unsetenv("SOURCE_DATE_EPOCH");
}

TEST(PictureFormatsTest, PictureOptionsAreCheckedBeforeAnythingIsWritten) {
  ScratchDir dir;
  const std::string d = dir.Path().string(), p = dir / "p.svg";
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"2", "3", "5", "--dir", d, "--numbers"}, "--numbers goes with --picture or --pictures"},
      {{"2", "3", "5", "--dir", d, "--colours"}, "--colours goes with --picture or --pictures"},
      {{"2", "3", "5", "--dir", d, "--cell", "4"}, "--cell goes with --picture or --pictures"},
      {{"2", "3", "5", "--dir", d, "--picture", p, "--cell", "4", "--picture-size", "9x9"},
       "choose one of --picture-size and --cell"},
      {{"2", "3", "5", "--dir", d, "--picture", p, "--cell", "0"},
       "--cell: '0' is not a whole number from 1 to 100"},
      {{"2", "3", "5", "--dir", d, "--picture", p, "--cell", "101"},
       "--cell: '101' is not a whole number from 1 to 100"},
      {{"2", "3", "5", "--dir", d, "--pictures", "svg"}, "--pictures goes with --batch"},
      {{"--batch", "-", "--dir", d, "--pictures", "gif"},
       "--pictures: 'gif' is not svg, png or pdf"},
      {{"--solve", "--numbers"}, "--solve takes no other option but --eol"},
  };
  for (const auto& c : cases) {
    const GenResult r = RunQuemblyGen(c.args, "2 3 5\n");
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err, std::string("quembly-gen: ") + c.err + "\n");
  }
  EXPECT_TRUE(dir.Names().empty());
}

// A picture that is a link to one of its case's own files, or a case's own file that is a link
// to its picture, is refused before any case of the batch is written, as a picture named as one
// is for one case.
TEST(PictureFormatsTest, ABatchPictureLinkedToItsCasesOwnFileIsRefused) {
  ScratchDir dir;
  const std::string d = dir.Path().string();
  const struct {
    const char* link;
    const char* target;
  } links[] = {{"02.svg", "02.in"}, {"02.svg", "02.ans"}, {"02.in", "02.svg"}};
  for (const auto& l : links) {
    SCOPED_TRACE(l.link);
    ASSERT_EQ(
        RunQuemblyGen({"--batch", "-", "--layout", "kattis", "--dir", d}, "2 3 5\n4 7 9\n").status,
        0);
    const std::string before = ReadFile(dir / "data/secret/02.ans");
    const std::string link = dir / (std::string("data/secret/") + l.link);
    std::filesystem::remove(link);
    std::filesystem::create_symlink(l.target, link);
    const GenResult r = RunQuemblyGen(
        {"--batch", "-", "--layout", "kattis", "--dir", d, "--pictures", "svg"}, "9 9 9\n7 9 16\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quembly-gen: --pictures: " + Quoted(dir / "data/secret/02.svg") +
                         " is one of the case's own files\n");
    EXPECT_EQ(ReadFile(dir / "data/secret/02.ans"), before);
    EXPECT_EQ(ReadFile(dir / "data/secret/01.in"), "2 3\n5\n");  // the first case untouched too
    std::filesystem::remove(link);
  }
}

// The picture goes beside each case's input, in every layout, and is the single case's picture.
TEST(PictureFormatsTest, BatchWritesAPictureBesideEachCase) {
  const struct {
    const char* layout;
    const char* folder;  // holding the pictures
    std::set<std::string> names;
    const char* secondPicture;
  } cases[] = {
      {"plain",
       "",
       {"qb.01.out", "qb.01.in", "qb.01.svg", "qb.02.out", "qb.02.in", "qb.02.svg"},
       "qb.02.svg"},
      {"kattis",
       "data/secret",
       {"01.ans", "01.in", "01.svg", "02.ans", "02.in", "02.svg"},
       "02.svg"},
      {"polygon", "tests", {"01.a", "01", "01.svg", "02.a", "02", "02.svg"}, "02.svg"},
      {"cms", "input", {"input0.txt", "input0.svg", "input1.txt", "input1.svg"}, "input1.svg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    ScratchDir dir;
    const GenResult r = RunQuemblyGen({"--batch", "-", "--dir", dir.Path().string(), "--layout",
                                       c.layout, "--pictures", "svg", "--colours"},
                                      "2 3 5000\n7 9 16\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string folder = (dir.Path() / c.folder).string();
    EXPECT_EQ(FolderNames(folder), c.names);
    ASSERT_EQ(RunQuemblyGen({"7", "9", "16", "--dir", dir.Path().string(), "--picture",
                             dir / "one.svg", "--colours"})
                  .status,
              0);
    EXPECT_EQ(ReadFile(folder + "/" + c.secondPicture), ReadFile(dir / "one.svg"))
        << "the same picture";
  }
}

}  // namespace
}  // namespace quembly
