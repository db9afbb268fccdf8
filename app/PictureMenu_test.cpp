// The picture's context menu: "Copy picture" and "Save picture as…" hand out the bitmap's own
// pixels; and on a display scaled by 2 each bitmap pixel is a whole 2 by 2 block.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "app/Unit1.h"
#include "testing/ImagePixels.h"
#include "testing/ScratchDir.h"

namespace quembly {
namespace {

class PictureMenuTest : public testing::Test {
 protected:
  PictureMenuTest() {
    form = std::make_unique<TForm1>(application, CasePathsIn(dir.Path()));
    form->edtN->setText("4");
    form->edtM->setText("7");  // a board with corner pieces, so that the picture has detail
  }

  QAction* Action(const QString& text) const {
    for (QAction* action : form->Image1->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }

  // Every pixel of `image` is the bitmap's, black 0,0,0 or white 255,255,255.
  void ExpectBitmapPixels(const QImage& image) const {
    EXPECT_EQ(PixelDifference(form->Image1->Picture, image), "");
  }

  ScratchDir dir;
  std::vector<ExceptionReport> reports;
  TApplication application{[this](const ExceptionReport& r, QWidget*) { reports.push_back(r); }};
  std::unique_ptr<TForm1> form;
};

TEST_F(PictureMenuTest, MenuShowsTheFolderAndItsActionsWithTheirShortcuts) {
  const QList<QAction*> actions = form->Image1->actions();
  QStringList texts;
  for (QAction* action : actions)
    texts << action->text() + " " + action->shortcut().toString();
  const QString folder = QString::fromStdString(dir.Path().string());
  EXPECT_EQ(texts, (QStringList{"Folder: " + folder + " ", "Copy picture Ctrl+Shift+C",
                                QString::fromUtf8("Save picture as\u2026 Ctrl+S"),
                                "Open folder Ctrl+Shift+O",
                                QString::fromUtf8("Choose folder\u2026 Ctrl+O")}));
  EXPECT_FALSE(actions[0]->isEnabled());
  for (QAction* action : actions.mid(1))
    EXPECT_TRUE(action->isShortcutVisibleInContextMenu());
  EXPECT_EQ(form->Image1->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_EQ(form->Image1->focusPolicy(), Qt::StrongFocus);  // the menu key reaches it
  EXPECT_TRUE(form->findChildren<QMenuBar*>().isEmpty());
  EXPECT_TRUE(form->findChildren<QPushButton*>().isEmpty());
  EXPECT_TRUE(form->Image1->toolTip().endsWith(folder));
  EXPECT_TRUE(form->lblPieces->toolTip().endsWith(folder));
}

TEST_F(PictureMenuTest, ShortcutsWorkFromTheBoxesAndCtrlQQuits) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QApplication::setActiveWindow(form.get());
  form->edtM->setFocus();
  const std::string path = dir / "keys.png";
  form->AskPictureFileName = [&] { return QString::fromStdString(path); };
  QTest::keySequence(form.get(), QKeySequence::Save);
  EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
  QString opened;
  form->OpenFolder = [&](const QString& folder) { opened = folder; };
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(opened, QString::fromStdString(dir.Path().string()));
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(PictureMenuTest, ChosenFolderGetsTheFilesFromNowOn) {
  ScratchDir other;
  form->AskFolder = [&] { return QString::fromStdString(other.Path().string()); };
  Action(QString::fromUtf8("Choose folder\u2026"))->trigger();
  EXPECT_EQ(ReadFile(other / "qb.in"), "4 7\r\n5000\r\n");  // a run into the new folder
  form->edtM->setText("9");
  EXPECT_EQ(ReadFile(other / "qb.in"), "4 9\r\n5000\r\n");
  EXPECT_EQ(ReadFile(dir / "qb.in"), "4 7\r\n5000\r\n");  // the old folder is left
  EXPECT_TRUE(form->Image1->toolTip().endsWith(QString::fromStdString(other.Path().string())));
  form->AskFolder = [] { return QString(); };  // cancelled: nothing changes
  Action(QString::fromUtf8("Choose folder\u2026"))->trigger();
  EXPECT_EQ(form->FolderPath(), QString::fromStdString(other.Path().string()));
}

TEST_F(PictureMenuTest, EveryPartHasAnAccessibleNameAndDescription) {
  const struct {
    QWidget* widget;
    const char* name;
  } parts[] = {{form->edtN, "n, rows"},
               {form->edtM, "m, columns"},
               {form->Edit1, "k, piece limit"},
               {form->Image1, "Board picture"},
               {form->lblPieces, "Number of pieces"}};
  for (const auto& part : parts) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part.widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), part.name);
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << part.name;
  }
}

TEST_F(PictureMenuTest, SavePictureWritesTheBitmapAsPng) {
  form->show();  // a report waits for the window to be on screen
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const std::string path = dir / "statement";
  form->AskPictureFileName = [&] { return QString::fromStdString(path); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_TRUE(reports.empty());
  const QImage saved(QString::fromStdString(path + ".png"));  // the missing suffix is added
  ASSERT_FALSE(saved.isNull());
  ExpectBitmapPixels(saved);

  form->AskPictureFileName = [] { return QString(); };  // cancelled: nothing happens
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out", "statement.png"}));

  form->AskPictureFileName = [&] { return QString::fromStdString(dir / "no/such/board.png"); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "File not found.");
}

TEST_F(PictureMenuTest, CopyPicturePutsTheBitmapOnTheClipboard) {
  Action("Copy picture")->trigger();
  EXPECT_TRUE(reports.empty());
  ExpectBitmapPixels(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureMenuTest, AtScaleTwoEveryBitmapPixelIsASharpBlock) {
  const Bitmap& bitmap = form->Image1->Picture;
  QImage screen(form->Image1->size() * 2, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  screen.fill(Qt::red);
  form->Image1->render(&screen);
  const PixelSource blocks{2 * bitmap.Width(), 2 * bitmap.Height(),
                           [&](int x, int y) { return bitmap.Pixel(x / 2, y / 2); }};
  const QImage shown = screen.copy(0, 0, blocks.width, blocks.height);
  EXPECT_EQ(PixelDifference(blocks, PixelsOf(shown)), "");
}

TEST(WindowIconTest, IconsAreBuiltIn) {
  for (const char* name : {":/icons/quembly-48.png", ":/icons/quembly-256.png"}) {
    EXPECT_FALSE(QImage(QString::fromLatin1(name)).isNull()) << name;
  }
}

}  // namespace
}  // namespace quembly
