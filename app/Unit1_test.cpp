#include "app/Unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <vector>

#include "app/PartitionDrawing.h"
#include "partition/PieceGrid.h"
#include "testfiles/ScratchDir.h"

namespace quembly {
namespace {

namespace fs = std::filesystem;

const QString kTwoPieces = QString::fromUtf8("T\xC3\xBCkke: 2");

// Each test runs the window in a folder of its own and collects what the handler was given.
class WindowTest : public testing::Test {
 protected:
  WindowTest() : home_(fs::current_path()) { fs::current_path(dir.Path()); }
  ~WindowTest() override { fs::current_path(home_); }

  static bool Exists(const char* name) { return fs::exists(name); }
  static void RemoveFiles() {
    fs::remove("qb.out");
    fs::remove("qb.in");
  }
  static void ShowAndWait(TForm1& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  ScratchDir dir;
  std::vector<ExceptionReport> reports;
  TApplication application{[this](const ExceptionReport& r) { reports.push_back(r); }};

 private:
  fs::path home_;
};

// What the picture must show for the board now in PieceGrid.
void ExpectPictureOfBoard(const TForm1& form, int m, int n) {
  Bitmap expected;
  DrawBoard(PieceGrid, m, n, form.Image1->width(), form.Image1->height(), expected);
  const Bitmap& shown = form.Image1->Picture;
  ASSERT_EQ(shown.Width(), expected.Width());
  ASSERT_EQ(shown.Height(), expected.Height());
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x)
      ASSERT_EQ(shown.Pixel(x, y), expected.Pixel(x, y));
  }
}

TEST_F(WindowTest, FirstCaseExistsBeforeTheWindowIsShown) {
  TForm1 form(application);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), "Quembly");
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  EXPECT_EQ(form.Image1->geometry(), QRect(16, 48, 833, 409));
  EXPECT_EQ(form.Image1->Picture.Width(), 613);
  EXPECT_EQ(form.Image1->Picture.Height(), 409);
  ExpectPictureOfBoard(form, 3, 2);
  EXPECT_EQ(ReadFile("qb.out"), "1 1 2\r\n1 2 2\r\n");
  EXPECT_EQ(ReadFile("qb.in"), "2 3\r\n5000\r\n");
  EXPECT_TRUE(reports.empty());

  // Showing and moving keep the size, so they run nothing.
  RemoveFiles();
  ShowAndWait(form);
  form.move(300, 200);
  QApplication::processEvents();
  EXPECT_FALSE(Exists("qb.out"));
}

TEST_F(WindowTest, LayoutDefaultsAndTabOrder) {
  TForm1 form(application);
  EXPECT_EQ(form.edtN->text(), "2");
  EXPECT_EQ(form.edtM->text(), "3");
  EXPECT_EQ(form.Edit1->text(), "5000");
  EXPECT_EQ(form.edtN->geometry(), QRect(40, 16, 41, 24));
  EXPECT_EQ(form.edtM->geometry(), QRect(124, 16, 41, 24));
  EXPECT_EQ(form.Edit1->geometry(), QRect(208, 16, 41, 24));
  EXPECT_EQ(form.Label2->text(), "m=");
  EXPECT_EQ(form.font().pixelSize(), 13);
  EXPECT_TRUE(form.font().bold());

  ShowAndWait(form);
  QApplication::setActiveWindow(&form);
  form.edtN->setFocus();
  QTest::keyClick(form.edtN, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.edtM);
  QTest::keyClick(form.edtM, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
}

TEST_F(WindowTest, TypingTenIntoAnEmptiedBoxRunsOnlyOnTheSecondKey) {
  TForm1 form(application);
  ShowAndWait(form);
  form.edtM->clear();
  RemoveFiles();
  QTest::keyClick(form.edtM, Qt::Key_1);
  EXPECT_FALSE(Exists("qb.in"));
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  QTest::keyClick(form.edtM, Qt::Key_0);
  EXPECT_EQ(ReadFile("qb.in"), "2 10\r\n5000\r\n");
  EXPECT_EQ(form.lblPieces->text(), QString::fromUtf8("T\xC3\xBCkke: 6"));
  ExpectPictureOfBoard(form, 10, 2);
}

TEST_F(WindowTest, EnlargingRedrawsLargerAndWritesAgain) {
  TForm1 form(application);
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
  TForm1 form(application);
  ShowAndWait(form);
  const Bitmap before = form.Image1->Picture;
  form.edtN->clear();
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

TEST_F(WindowTest, WriteFailureIsReportedAndTheWindowGoesOn) {
  TForm1 form(application);
  fs::remove("qb.out");
  fs::create_directory("qb.out");
  form.edtM->setText("4");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "File access denied.");
  EXPECT_TRUE(reports[0].details.contains(QString::fromStdString(fs::absolute("qb.out"))));
  EXPECT_EQ(form.lblPieces->text(), kTwoPieces);
  ExpectPictureOfBoard(form, 4, 2);
  EXPECT_EQ(ReadFile("qb.in"), "2 3\r\n5000\r\n");

  fs::remove("qb.out");
  form.edtM->setText("5");
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(form.lblPieces->text(), QString::fromUtf8("T\xC3\xBCkke: 3"));
  EXPECT_EQ(ReadFile("qb.in"), "2 5\r\n5000\r\n");
}

TEST_F(WindowTest, UnwritableFolderFailsTheFirstRunAlready) {
  fs::create_directory("qb.out");
  TForm1 form(application);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "File access denied.");
  EXPECT_EQ(form.lblPieces->text(), " ");
  ExpectPictureOfBoard(form, 3, 2);
}

}  // namespace
}  // namespace quembly
