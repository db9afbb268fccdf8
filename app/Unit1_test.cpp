#include "app/Unit1.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

#include "app/BoxRefusal.h"
#include "partition/BuildPartition.h"
#include "picture/PartitionDrawing.h"
#include "testing/FaultyFileSystem.h"
#include "testing/Pixels.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;

const QString kTwoPieces = QStringLiteral("Tükke: 2");

TEST(PieceCountCaptionTest, SevenCharactersThenPlainDigits) {
  // Spelt by code point, so that a wrong source encoding cannot pass unseen.
  EXPECT_EQ(PieceCountCaption(2), QStringView(u"T\u00FCkke: 2").toString());
  EXPECT_EQ(kTwoPieces, PieceCountCaption(2));
  EXPECT_EQ(PieceCountCaption(3333), QStringView(u"T\u00FCkke: 3333").toString());
}

// Each test writes the window's case into a folder of its own and collects what the handler
// was given.
class WindowTest : public testing::Test {
 protected:
  bool Exists(const char* name) const { return fs::exists(dir / name); }
  std::string Read(const char* name) const { return ReadFile(dir / name); }
  void RemoveFiles() const {
    fs::remove(dir / "qb.out");
    fs::remove(dir / "qb.in");
  }
  static void ShowAndWait(TForm1& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  ScratchDir dir;
  const CasePaths paths = CasePathsIn(dir.Path());
  std::vector<ExceptionReport> reports;
  TApplication application{[this](const ExceptionReport& r, QWidget*) { reports.push_back(r); }};
};

// What the picture must show for the board of m columns and n rows under the default limit.
void ExpectPictureOfBoard(const TForm1& form, int m, int n) {
  Bitmap expected;
  DrawBoard(BuiltBoard(m, n, 5000), m, n, form.Image1->width(), form.Image1->height(), expected);
  EXPECT_EQ(PixelDifference(expected, form.Image1->Picture), "");
}

TEST_F(WindowTest, FirstCaseExistsBeforeTheWindowIsShown) {
  TForm1 form(application, paths);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Quembly");
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  EXPECT_EQ(form.Image1->geometry(), QRect(16, 48, 833, 409));
  EXPECT_EQ(form.Image1->Picture.Width(), 613);
  EXPECT_EQ(form.Image1->Picture.Height(), 409);
  ExpectPictureOfBoard(form, 3, 2);
  EXPECT_EQ(Read("qb.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(Read("qb.in"), "2 3\r\n5000\r\n");
  EXPECT_TRUE(reports.empty());

  // Showing and moving keep the size, so they run nothing.
  RemoveFiles();
  ShowAndWait(form);
  form.move(300, 200);
  QApplication::processEvents();
  EXPECT_FALSE(Exists("qb.out"));
}

// The first case in a folder, at the start and after Choose folder, removes the temporaries a
// killed run left there, those of cases.txt too; a setter's file of a like name stays.
TEST_F(WindowTest, TheFirstCaseInAFolderRemovesTheTemporariesAKilledRunLeft) {
  ScratchDir other;
  for (const ScratchDir* folder : {&dir, &other}) {
    WriteFile(*folder / ".qb.out.AbCdEfGhIj12", "left by a killed run");
    WriteFile(*folder / ".cases.txt.AbCdEfGhIj12", "left by a killed run");
    WriteFile(*folder / ".qb.in.backup", "the setter's");
  }
  TForm1 form(application, paths);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{".qb.in.backup", "qb.in", "qb.out"}));
  form.SetFolder(QString::fromStdString(other.Path().string()));
  EXPECT_EQ(other.Names(), (std::set<std::string>{".qb.in.backup", "qb.in", "qb.out"}));
}

// The picture in the focus shows a frame in the style's highlight along its edge, over the
// picture's outermost pixels, and leaves the rest of the picture as it is.
// The picture with the focus: a frame in the highlight colour just outside it, clear of the
// board, and a cell cursor over one cell, which the arrow keys move; neither is in the bitmap.
TEST_F(WindowTest, ThePictureInTheFocusShowsAFrameAroundItAndACellCursor) {
  TForm1 form(application, paths);
  ShowAndWait(form);
  QApplication::setActiveWindow(&form);
  form.edtN->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.edtN->hasFocus(); }));
  const Bitmap bitmap = form.Image1->Picture;
  const QImage unfocused = form.grab().toImage();
  form.Image1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Image1->hasFocus(); }));
  const QImage focused = form.grab().toImage();
  const QColor highlight = form.palette().color(QPalette::Highlight);
  const QRect picture = form.Image1->geometry();
  const QPoint middle = picture.center();
  for (const QPoint frame :
       {QPoint(picture.left() - 3, middle.y()), QPoint(picture.left() - 2, middle.y()),
        QPoint(picture.right() + 3, middle.y()), QPoint(middle.x(), picture.top() - 3),
        QPoint(middle.x(), picture.bottom() + 2)}) {
    EXPECT_EQ(focused.pixelColor(frame), highlight) << frame.x() << ", " << frame.y();
    EXPECT_NE(unfocused.pixelColor(frame), highlight) << frame.x() << ", " << frame.y();
  }
  // The 2 by 3 board in cells of 204 pixels: the cursor on row 1, column 1, along its edge.
  const QPoint corner = picture.topLeft();
  EXPECT_EQ(focused.pixelColor(corner + QPoint(0, 100)), highlight);
  EXPECT_EQ(focused.pixelColor(corner + QPoint(100, 204)), highlight);
  // Inside the highlight, the cursor's second colour: it shows on a piece of the highlight's hue.
  const QColor inner = highlight.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
  EXPECT_EQ(focused.pixelColor(corner + QPoint(3, 100)), inner);
  // Around the focus frame, a line of the text's colour, for a dark palette.
  EXPECT_EQ(focused.pixelColor(QPoint(picture.left() - 4, middle.y())),
            form.palette().color(QPalette::WindowText));
  EXPECT_EQ(focused.pixel(corner + QPoint(100, 100)), unfocused.pixel(corner + QPoint(100, 100)));
  EXPECT_EQ(focused.pixel(corner + QPoint(400, 300)), unfocused.pixel(corner + QPoint(400, 300)));
  EXPECT_EQ(focused.pixel(picture.left() - 1, middle.y()),
            unfocused.pixel(picture.left() - 1, middle.y()));  // a gap before the picture
  QTest::keyClick(form.Image1, Qt::Key_Right);
  const QImage moved = form.grab().toImage();
  EXPECT_EQ(moved.pixel(corner + QPoint(0, 100)), unfocused.pixel(corner + QPoint(0, 100)));
  EXPECT_EQ(moved.pixelColor(corner + QPoint(205, 100)), highlight);
  EXPECT_EQ(form.Image1->CursorText, "row 1, column 2: piece 1, 3 cells");
  EXPECT_EQ(PixelDifference(bitmap, form.Image1->Picture), "");  // the cursor is not drawn in it
}

// The picture, its cursor and its tooltips read the board the form keeps, not whatever the
// thread built last: a board built elsewhere between (all empty under k 1) changes none of them.
TEST_F(WindowTest, TheBoardOnShowIsTheFormsOwn) {
  TForm1 form(application, paths);
  const QPoint inFirstCell(10, 10);
  const QString tip = form.CellTipAt(inFirstCell);
  ASSERT_EQ(tip, "row 1, column 1: piece 1, 3 cells");
  BuildPartition(3, 2, 1);
  form.actColours->trigger();  // drawn again
  form.actColours->trigger();
  ExpectPictureOfBoard(form, 3, 2);
  EXPECT_EQ(form.CellTipAt(inFirstCell), tip);
  QTest::keyClick(form.Image1, Qt::Key_Right);
  EXPECT_EQ(form.Image1->CursorText, "row 1, column 2: piece 1, 3 cells");
}

// The smallest window keeps the whole top row: a count of four digits shows whole, in the design's
// font and in a larger one.
TEST_F(WindowTest, TheSmallestWindowKeepsTheWholeRow) {
  TForm1 form(application, paths);
  for (int pixels : {13, 20}) {
    QFont font = form.font();
    font.setPixelSize(pixels);
    form.setFont(font);
    form.edtN->setText("99");
    form.edtM->setText("99");
    form.resize(1, 1);  // as small as the window goes
    EXPECT_GE(form.width(), 400);
    EXPECT_EQ(form.lblPieces->text(), QStringLiteral("Tükke: 3267"));
    EXPECT_LT(form.lblPieces->geometry().right(), form.width() - 1) << pixels;
    EXPECT_EQ(form.lblPieces->width(), form.lblPieces->sizeHint().width()) << pixels;
  }
}

TEST_F(WindowTest, LayoutDefaultsAndTabOrder) {
  TForm1 form(application, paths);
  EXPECT_EQ(form.edtN->text(), "2");
  EXPECT_EQ(form.edtM->text(), "3");
  EXPECT_EQ(form.Edit1->text(), "5000");
  // The design's places, each box as wide as its widest text needs, the design's gaps between.
  const int width = form.edtN->width();
  EXPECT_GE(width, 41);
  EXPECT_EQ(form.edtN->geometry(), QRect(40, 16, width, 24));
  EXPECT_EQ(form.Label2->x(), 40 + width + 23);
  EXPECT_EQ(form.edtM->geometry(), QRect(40 + width + 43, 16, width, 24));
  EXPECT_EQ(form.Label3->x(), form.edtM->x() + width + 27);
  EXPECT_EQ(form.Edit1->geometry(), QRect(form.Label3->x() + 16, 16, width, 24));
  EXPECT_EQ(form.lblPieces->x(), form.Edit1->x() + width + 23);
  EXPECT_EQ(form.Label2->text(), "m=");
  EXPECT_EQ(form.font().pixelSize(), 13);
  EXPECT_TRUE(form.font().bold());

  // The focus starts in n; Tab goes n, m, k, the picture.
  ShowAndWait(form);
  QApplication::setActiveWindow(&form);
  EXPECT_EQ(QApplication::focusWidget(), form.edtN);
  for (QWidget* next : {static_cast<QWidget*>(form.edtM), static_cast<QWidget*>(form.Edit1),
                        static_cast<QWidget*>(form.Image1)}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

TEST_F(WindowTest, TheLabelsKeepTheirDesignWidthsAndTheLimitFitsItsBox) {
  TForm1 form(application, paths);
  const struct {
    QLabel* label;
    int designWidth;
  } labels[] = {{form.Label1, 17}, {form.Label2, 21}, {form.Label3, 17}};
  for (const auto& l : labels) {
    EXPECT_NEAR(l.label->width(), l.designWidth, 2) << l.label->text().toStdString();
  }
}

// Under every style and font the widest texts a box is read with show whole, each label shows
// its text, and no part of the top row covers another.
TEST_F(WindowTest, EveryBoxFitsItsWidestTextUnderTwoStylesAndTwoFonts) {
  TForm1 form(application, paths);
  QFont large(QStringLiteral("DejaVu Sans"));
  large.setPixelSize(17);
  for (const char* styleName : {"Fusion", "Windows"}) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
    ASSERT_NE(style, nullptr) << styleName;
    for (const QFont& font : {form.font(), large}) {
      SCOPED_TRACE(std::string(styleName) + ", " + font.family().toStdString());
      for (QWidget* part : form.findChildren<QWidget*>())
        part->setStyle(style.get());
      form.setFont(font);
      form.setStyle(style.get());
      for (QLineEdit* box : {form.edtN, form.edtM, form.Edit1}) {
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        const QRect contents =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        const int kTextMargins = 2 * 2;  // QLineEdit keeps two pixels on either side of its text
        for (const char* widest : {"-2147483648", "$FFFFFFFF", "5000"}) {
          EXPECT_LE(
              box->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)) + kTextMargins,
              contents.width())
              << widest;
        }
      }
      const QWidget* row[] = {form.Label1, form.edtN,  form.Label2,   form.edtM,
                              form.Label3, form.Edit1, form.lblPieces};
      for (std::size_t i = 0; i + 1 < std::size(row); ++i) {
        EXPECT_LE(row[i]->geometry().right(), row[i + 1]->x()) << i;
      }
      for (QLabel* label : {form.Label1, form.Label2, form.Label3, form.lblPieces}) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
      }
      for (QWidget* part : form.findChildren<QWidget*>())
        part->setStyle(nullptr);
      form.setStyle(nullptr);
    }
  }
}

TEST_F(WindowTest, TypingTenIntoAnEmptiedBoxRunsOnlyOnTheSecondKey) {
  TForm1 form(application, paths);
  ShowAndWait(form);
  form.edtM->clear();
  RemoveFiles();
  QTest::keyClick(form.edtM, Qt::Key_1);
  EXPECT_FALSE(Exists("qb.in"));
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  QTest::keyClick(form.edtM, Qt::Key_0);
  EXPECT_EQ(Read("qb.in"), "2 10\r\n5000\r\n");
  EXPECT_EQ(form.lblPieces->text(), QStringLiteral("Tükke: 6"));
  ExpectPictureOfBoard(form, 10, 2);
}

TEST_F(WindowTest, ABoxTakesATextOfAnyLength) {
  TForm1 form(application, paths);
  form.Edit1->setText(QString(40000, QChar('0')) + QStringLiteral("8"));  // as a paste would
  EXPECT_EQ(form.Edit1->text().size(), 40001);
  EXPECT_EQ(Read("qb.in"), "2 3\r\n8\r\n");
}

TEST_F(WindowTest, EnlargingRedrawsLargerAndWritesAgain) {
  TForm1 form(application, paths);
  ShowAndWait(form);
  RemoveFiles();
  form.resize(1200, 700);
  EXPECT_EQ(form.Image1->size(), QSize(1171, 643));
  EXPECT_EQ(form.Image1->Picture.Width(), 3 * 321 + 1);  // a = 643 div 2
  EXPECT_EQ(form.Image1->Picture.Height(), 2 * 321 + 1);
  ExpectPictureOfBoard(form, 3, 2);
  EXPECT_TRUE(Exists("qb.out"));
  EXPECT_TRUE(Exists("qb.in"));
}

TEST_F(WindowTest, ResizeWithAnEmptyBoxKeepsTheOldDrawingAndWritesNothing) {
  TForm1 form(application, paths);
  ShowAndWait(form);
  const Bitmap before = form.Image1->Picture;
  form.edtN->clear();
  // The bar's note on the emptied box, closed by its button, gives the picture its room back.
  ASSERT_TRUE(form.messageBar->isVisible());
  form.messageBar->hide();
  RemoveFiles();
  form.resize(1000, 600);
  const Bitmap& after = form.Image1->Picture;
  ASSERT_EQ(after.Width(), 971);
  ASSERT_EQ(after.Height(), 543);
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      const bool old = x < before.Width() && y < before.Height();
      ASSERT_EQ(after.Pixel(x, y), old ? before.Pixel(x, y) : kWhite) << x << ", " << y;
    }
  }
  EXPECT_FALSE(Exists("qb.out"));
  EXPECT_FALSE(Exists("qb.in"));
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
}

// A value the window does not use is never silent: its box is framed and the bar says why and
// what the board shows, until the boxes are accepted again; the board and qb.in stay those of
// the last accepted value.
TEST_F(WindowTest, ARefusedValueIsFramedAndSaidUntilAnAcceptedOne) {
  TForm1 form(application, paths);
  ShowAndWait(form);
  form.edtN->setText("15");
  const struct {
    QLineEdit* box;
    const char* text;
    const char* note;
  } cases[] = {
      {form.edtN, "150", "n 150 is not used: rows go from 2 to 100; the board shows n 15"},
      {form.edtN, "", "n is empty: rows go from 2 to 100; the board shows n 15"},
      {form.edtM, "2", "m 2 is not used: columns go from 3 to 100; the board shows m 3"},
      {form.Edit1, "5x",
       "k 5x is not used: the limit is a whole number from -2147483648 to 2147483647; the board "
       "shows k 5000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QString before = c.box->text();
    c.box->setText(QString::fromUtf8(c.text));
    EXPECT_TRUE(IsMarkedRefused(c.box));
    EXPECT_TRUE(form.messageBar->isVisible());
    EXPECT_EQ(form.messageBar->Text(), QString::fromUtf8(c.note));
    EXPECT_EQ(Read("qb.in"), "15 3\r\n5000\r\n");
    for (QLineEdit* other : {form.edtN, form.edtM, form.Edit1})
      EXPECT_EQ(IsMarkedRefused(other), other == c.box);
    c.box->setText(before);
    EXPECT_FALSE(IsMarkedRefused(c.box));
    EXPECT_FALSE(form.messageBar->isVisible());
  }
}

// A file error while the user types shows in the message bar, with the full path and the
// system's reason, and opens no box; the next case written takes the bar away.
TEST_F(WindowTest, WriteFailureShowsInTheBarAndTheWindowGoesOn) {
  // The first run writes qb.out and qb.in; the third write is the next run's qb.out.
  FaultyFileSystem full(FileStep::Write, ENOSPC, 3);
  TForm1 form(application, paths, full);
  ShowAndWait(form);
  form.edtM->setText("4");
  EXPECT_TRUE(full.Fired());
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(form.messageBar->isVisible());
  EXPECT_EQ(form.messageBar->Text(),
            QString::fromStdString(paths.answer) + QStringLiteral(": No space left on device"));
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  // The count's tip no longer says the files are written there.
  const auto countTip = [&] {
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), form.lblPieces->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(form.lblPieces, &tip);
    return form.lblPieces->toolTip().section('\n', 0, 0);
  };
  EXPECT_EQ(countTip(), QStringLiteral("qb.in and qb.out are not written now: ") +
                            QString::fromStdString(paths.answer) +
                            QStringLiteral(": No space left on device"));
  // The picture makes room for the bar, which hides no row of the board: the board is drawn
  // again below it.
  EXPECT_GT(form.Image1->y(), form.messageBar->geometry().bottom());
  EXPECT_EQ(form.Image1->geometry().bottom(), QRect(16, 48, 833, 409).bottom());
  ExpectPictureOfBoard(form, 4, 2);
  EXPECT_EQ(Read("qb.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(Read("qb.in"), "2 3\r\n5000\r\n");

  form.edtM->setText("5");
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(form.messageBar->isVisible());
  EXPECT_TRUE(countTip().startsWith("qb.in and qb.out are written in "))
      << countTip().toStdString();
  EXPECT_EQ(form.lblPieces->text(), QStringLiteral("Tükke: 3"));
  EXPECT_EQ(form.Image1->geometry(), QRect(16, 48, 833, 409));  // the whole area again
  ExpectPictureOfBoard(form, 5, 2);
  EXPECT_EQ(Read("qb.in"), "2 5\r\n5000\r\n");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out"}));
}

TEST_F(WindowTest, UnwritableFolderFailsTheFirstRunAlready) {
  FaultyFileSystem refusing(FileStep::Create, EACCES);
  TForm1 form(application, paths, refusing);
  EXPECT_TRUE(reports.empty());  // the report waits until the window is on screen
  ShowAndWait(form);
  QApplication::processEvents();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "File access denied.");
  EXPECT_EQ(form.lblPieces->text(), QStringLiteral("Tükke: 0"));  // no count yet
  ExpectPictureOfBoard(form, 3, 2);
  EXPECT_TRUE(dir.Names().empty());
}

// Refuses every new file while `refuse` is set, as a folder without write permission does.
class RefusingFileSystem final : public FileSystemWrapper {
 public:
  RefusingFileSystem() : FileSystemWrapper(RealFileSystem()) {}
  int CreateUnnamed(const std::string& file, int& fd) override {
    return refuse ? EACCES : FileSystemWrapper::CreateUnnamed(file, fd);
  }
  int CreateExclusive(const std::string& path, int& fd) override {
    return refuse ? EACCES : FileSystemWrapper::CreateExclusive(path, fd);
  }
  bool refuse = false;
};

// Keys typed and resizes made while the folder refuses every file all reach the window: no
// box opens, the bar stays, and the folder writable again takes the next case.
TEST_F(WindowTest, FailingKeysAndResizesOpenNoBoxAndLoseNoKey) {
  RefusingFileSystem disk;
  TForm1 form(application, paths, disk);
  ShowAndWait(form);
  QApplication::setActiveWindow(&form);
  RemoveFiles();
  disk.refuse = true;
  form.Edit1->setFocus();
  form.Edit1->clear();
  QTest::keyClicks(form.Edit1, "100");
  for (int i = 0; i < 50; ++i)
    form.resize(900 + i, 500 + i);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(form.Edit1->text(), "100");
  EXPECT_TRUE(form.messageBar->isVisible());
  EXPECT_EQ(form.messageBar->Text(),
            QString::fromStdString(paths.answer) + QStringLiteral(": Permission denied"));
  EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
  EXPECT_FALSE(Exists("qb.out"));

  disk.refuse = false;
  QTest::keyClick(form.Edit1, Qt::Key_0);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(form.messageBar->isVisible());
  EXPECT_EQ(Read("qb.in"), "2 3\r\n1000\r\n");
}

}  // namespace
}  // namespace quembly
