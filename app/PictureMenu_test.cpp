// The picture's context menu: "Copy picture" and "Save picture as…" hand out the bitmap's own
// pixels; and on a display scaled by 2 each bitmap pixel is a whole 2 by 2 block.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "picture/MarkedPicture.h"
#include "picture/PieceColours.h"
#include "testing/ImagePixels.h"
#include "testing/ScratchDir.h"
#include "testset/TestSetFile.h"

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

  // The count's tooltip as the pointer resting on the count asks for it.
  void ShowCountTip() const {
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), form->lblPieces->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(form->lblPieces, &tip);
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
  EXPECT_EQ(texts, (QStringList{"Folder: " + folder + " ", "Piece numbers Ctrl+Shift+N",
                                "Piece colours Ctrl+Shift+L", " ", "Copy picture Ctrl+Shift+C",
                                QString::fromUtf8("Save picture as\u2026 Ctrl+S"),
                                "Open folder Ctrl+Shift+O",
                                QString::fromUtf8("Choose folder\u2026 Ctrl+O"),
                                "Add to test set (0 in cases.txt) Ctrl+D",
                                QString::fromUtf8("Check an answer\u2026 Ctrl+K")}));
  // The folder's item can be chosen: it copies the path, and says so.
  EXPECT_TRUE(actions[0]->isEnabled());
  actions[0]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), folder);
  EXPECT_EQ(form->messageBar->Text(), "copied the folder's path, " + folder);
  EXPECT_TRUE(actions[3]->isSeparator());
  for (QAction* action : actions.mid(1)) {
    EXPECT_TRUE(action->isSeparator() || action->isShortcutVisibleInContextMenu());
  }
  for (QAction* item : {actions[1], actions[2]}) {
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked()) << "off at start";
  }
  EXPECT_EQ(form->Image1->contextMenuPolicy(), Qt::CustomContextMenu);
  EXPECT_EQ(form->pictureMenu->actions(), actions);
  EXPECT_EQ(form->Image1->focusPolicy(), Qt::StrongFocus);  // the menu key reaches it
  EXPECT_TRUE(form->findChildren<QMenuBar*>().isEmpty());
  for (const QPushButton* button : form->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isVisibleTo(form.get())) << "only the hidden message bar has buttons";
  }
  EXPECT_TRUE(form->Image1->toolTip().endsWith(folder));
  // The count's tooltip also says how the board on show was built.
  ShowCountTip();
  EXPECT_TRUE(form->lblPieces->toolTip().startsWith("qb.in and qb.out are written in " + folder +
                                                    "\nbuilt "));
}

// The same menu opens every time, by the Menu key and by Shift+F10, and the arrow keys reach
// every item, the folder's first.
TEST_F(PictureMenuTest, OneMenuOpensByTheMenuKeyAndShiftF10AndTheArrowsReachTheFolder) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QApplication::setActiveWindow(form.get());
  form->Image1->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Image1->hasFocus(); }));
  QMenu* const menu = form->pictureMenu;
  for (int opening = 0; opening < 3; ++opening) {
    SCOPED_TRACE(opening);
    if (opening == 1) {
      QTest::keyClick(form->Image1, Qt::Key_F10, Qt::ShiftModifier);
    } else {
      const QPoint at = form->Image1->rect().center();
      QContextMenuEvent key(QContextMenuEvent::Keyboard, at, form->Image1->mapToGlobal(at));
      QCoreApplication::sendEvent(form->Image1, &key);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
    EXPECT_EQ(form->findChildren<QMenu*>().size(), 1) << "a menu made anew";
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), form->actFolder);
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), form->actNumbers);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }));
  }
}

// Add to test set: each case once, with what it covers, into cases.txt beside the files; the
// menu counts them, and the tooltip of the count follows the boards.
TEST_F(PictureMenuTest, AddToTestSetCollectsEachCaseOnce) {
  const auto add = [this](const char* n, const char* m, const char* k) {
    form->edtN->setText(QString::fromLatin1(n));
    form->edtM->setText(QString::fromLatin1(m));
    form->Edit1->setText(QString::fromLatin1(k));
    form->actAddCase->trigger();
  };
  add("2", "3", "5000");
  add("5", "9", "8");
  ShowCountTip();
  // In plain words, with the short names of the README's glossary.
  EXPECT_EQ(form->lblPieces->toolTip().section('\n', 1),
            "built from a 5 by 9 shape in the corner (plan 5x9 corner), rows and columns "
            "exchanged; the limit joins the last block's two pieces into one (merge step)");
  EXPECT_EQ(form->messageBar->Text(), "added 5 9 8 to cases.txt");
  add("2", "3", "5000");  // again: not added twice, and said so
  EXPECT_EQ(form->messageBar->Text(), "2 3 5000 is in cases.txt already");
  add("9", "7", "21");
  form->edtM->setText(QStringLiteral("2"));  // refused: nothing to add
  form->actAddCase->trigger();
  EXPECT_EQ(ReadFile(dir / "cases.txt"),
            "2 3 5000  # 2 rows, above F; n 2; m 3\n"
            "5 9 8  # 5x9 corner exchanged, merge step; merge step: into the hit's neighbour; "
            "5x9 corner: the limit stops in the middle of the corner's blocks\n"
            "9 7 21  # 5x9 corner, full; 5x9 corner: blocks in region 3; "
            "n mod 6 = 3, m mod 6 = 1\n");
  EXPECT_EQ(form->actAddCase->text(), "Add to test set (3 in cases.txt)");
  EXPECT_TRUE(reports.empty());
}

// A cases.txt that cannot be read is reported and kept: it is never taken for an empty list and
// replaced by one line.
TEST(TestSetFileErrorTest, AListThatCannotBeReadIsReportedAndKept) {
  ScratchDir dir;
  WriteFile(dir / "cases.txt", "7 9 16\n");
  std::vector<ExceptionReport> reports;
  TApplication application{[&](const ExceptionReport& r, QWidget*) { reports.push_back(r); }};
  // Every read of the list is refused, as for a list the user may write but not read.
  class Unreadable final : public FileSystemWrapper {
   public:
    Unreadable() : FileSystemWrapper(RealFileSystem()) {}
    int OpenForReading(const std::string& path, int& fd) override {
      if (path.size() >= 9 && path.compare(path.size() - 9, 9, "cases.txt") == 0) return EACCES;
      return FileSystemWrapper::OpenForReading(path, fd);
    }
  } fs;
  TForm1 form(application, CasePathsIn(dir.Path()), fs);
  EXPECT_EQ(form.actAddCase->text(), "Add to test set (cases.txt: File access denied)");
  form.actAddCase->trigger();
  application.ShowWaiting();  // the report waits for the window on screen
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].summary.contains("cases.txt")) << reports[0].summary.toStdString();
  EXPECT_EQ(ReadFile(dir / "cases.txt"), "7 9 16\n");
}

// A cases.txt that is a folder, a FIFO with no writer, a link to a device or too large: the
// window starts at once, says why in the item, and leaves the name as it is.
TEST(TestSetFileErrorTest, AListThatIsNoPlainFileNeitherBlocksNorStopsTheWindow) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
    const char* item;
  } cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
       "Add to test set (cases.txt: Not a plain file)"},
      {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "Add to test set (cases.txt: Not a plain file)"},
      {"a link to /dev/zero",
       [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       "Add to test set (cases.txt: Not a plain file)"},
      {"too large",
       [](const std::string& path) { WriteFile(path, std::string(kMaxListFile + 1, '#')); },
       "Add to test set (cases.txt: Larger than 16777216 bytes)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    const std::string list = dir / "cases.txt";
    c.make(list);
    const std::filesystem::file_type made = std::filesystem::symlink_status(list).type();
    std::vector<ExceptionReport> reports;
    TApplication application{[&](const ExceptionReport& r, QWidget*) { reports.push_back(r); }};
    TForm1 form(application, CasePathsIn(dir.Path()));
    EXPECT_EQ(form.actAddCase->text().toStdString(), c.item);
    form.actAddCase->trigger();  // reported, and nothing written
    application.ShowWaiting();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(std::filesystem::symlink_status(list).type(), made);
    // On screen, it is the bar's, as every file error, and no box opens.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.actAddCase->trigger();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_TRUE(form.messageBar->ShowsFileError());
    EXPECT_NE(form.messageBar->Text().toStdString().find("cases.txt"), std::string::npos);
  }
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

// What a screen reader finds: the window a frame, its parts in reading order, each box named
// and labelled by its label, the count a notification read by its text, the picture a graphic named
// by its board.
TEST_F(PictureMenuTest, AScreenReaderFindsEveryPartInOrderWithItsName) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  const struct {
    QAccessible::Role role;
    QString name;
  } parts[] = {
      {QAccessible::StaticText, "n="},
      {QAccessible::EditableText, "n, rows"},
      {QAccessible::StaticText, "m="},
      {QAccessible::EditableText, "m, columns"},
      {QAccessible::StaticText, "k="},
      {QAccessible::EditableText, "k, piece limit"},
      {QAccessible::Notification, QStringLiteral("4 by 7, 9 pieces")},
      {QAccessible::Graphic, "4 by 7 board in 9 pieces"},
  };
  ASSERT_GE(window->childCount(), 8);
  for (int i = 0; i < 8; ++i) {
    QAccessibleInterface* part = window->child(i);
    EXPECT_EQ(part->role(), parts[i].role) << i;
    EXPECT_EQ(part->text(QAccessible::Name), parts[i].name) << i;
    if (part->role() == QAccessible::EditableText) {
      EXPECT_FALSE(part->text(QAccessible::Description).isEmpty());
      const auto labels = part->relations(QAccessible::Label);
      ASSERT_EQ(labels.size(), 1) << i;
      EXPECT_EQ(labels[0].first->text(QAccessible::Name), parts[i - 1].name);
    }
  }

  // Each case written is the count's new name, in pieces, whether the count changed or not (the
  // announcement itself is heard under at-spi2: scripts/accessibility_test.sh).
  form->edtM->setText("9");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form->lblPieces)->text(QAccessible::Name),
            QStringLiteral("4 by 9, 12 pieces"));
  form->Edit1->setText("12");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form->lblPieces)->text(QAccessible::Name),
            QStringLiteral("4 by 9, 12 pieces"));
  form->edtN->setText("5");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form->lblPieces)->text(QAccessible::Name),
            QStringLiteral("5 by 9, 12 pieces"));
}

// The menu's check items, as its own children tell them to a screen reader: checkable, checked
// as the item is, with their shortcut; the screen reader's toggle turns the item over.
TEST_F(PictureMenuTest, TheCheckItemsTellTheirState) {
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form->pictureMenu);
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* numbers = nullptr;
  for (int i = 0; i < menu->childCount(); ++i) {
    if (menu->child(i)->text(QAccessible::Name) == "Piece numbers") numbers = menu->child(i);
  }
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->role(), QAccessible::MenuItem);
  EXPECT_EQ(numbers->parent(), menu);
  EXPECT_TRUE(numbers->state().checkable);
  EXPECT_FALSE(numbers->state().checked);
  EXPECT_EQ(numbers->text(QAccessible::Accelerator), QKeySequence("Ctrl+Shift+N").toString());
  form->actNumbers->trigger();
  EXPECT_TRUE(numbers->state().checked);
  numbers->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(form->actNumbers->isChecked());
  EXPECT_FALSE(numbers->state().checked);
}

TEST_F(PictureMenuTest, SavePictureWritesTheBitmapAsPng) {
  form->show();  // a report waits for the window to be on screen
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const std::string path = dir / "statement";
  form->AskPictureFileName = [&] { return QString::fromStdString(path); };
  const Bitmap shown = form->Image1->Picture;
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_TRUE(reports.empty());
  const QImage saved(QString::fromStdString(path + ".png"));  // the missing suffix is added
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(PixelDifference(shown, saved), "");
  // Said as done, with where it went (the bar's room then draws the board smaller).
  EXPECT_EQ(form->messageBar->Text(),
            QString::fromStdString("saved the picture as " + path + ".png"));

  form->AskPictureFileName = [] { return QString(); };  // cancelled: nothing happens
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"qb.in", "qb.out", "statement.png"}));

  form->AskPictureFileName = [&] { return QString::fromStdString(dir / "no/such/board.png"); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "File not found.");
}

// JPEG is written as JPEG; a suffix that no writer takes is refused in the bar, writing
// nothing; the dialog offers a name after the board.
TEST_F(PictureMenuTest, SavePictureAsJpegAndRefusesOtherSuffixes) {
  EXPECT_EQ(form->PictureName(), "board-4x7-k5000.png");
  form->AskPictureFileName = [&] { return QString::fromStdString(dir / "b.jpg"); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_EQ(ReadFile(dir / "b.jpg").substr(0, 3), "\xff\xd8\xff");
  EXPECT_EQ(QImage(QString::fromStdString(dir / "b.jpg")).size(), form->PictureImage().size());

  form->AskPictureFileName = [&] { return QString::fromStdString(dir / "b.gif"); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(form->messageBar->Text(), "a picture is saved as .png, .jpg, .svg or .pdf, not .gif");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"b.jpg", "qb.in", "qb.out"}));
  // No folder is at fault: the bar offers none to choose; the next good save takes it away.
  for (const QPushButton* button : form->messageBar->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isVisibleTo(form->messageBar)) << button->text().toStdString();
  }
  EXPECT_TRUE(form->messageBar->isVisibleTo(form.get()));
  form->AskPictureFileName = [&] { return QString::fromStdString(dir / "b.png"); };
  Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  EXPECT_EQ(form->messageBar->Text(),
            QString::fromStdString("saved the picture as " + (dir / "b.png")));
}

// Every action says what it did in the bar, a second time alike (a screen reader hears the bar
// as it shows, so it is shown anew): the toggles their new state, the copy its size, each
// Ctrl+D its case.
TEST_F(PictureMenuTest, EveryActionSaysWhatItDid) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const QString add = QStringLiteral("Add to test set (0 in cases.txt)");
  const struct {
    QString action;
    QString said;
  } cases[] = {
      {QStringLiteral("Piece numbers"), QStringLiteral("Piece numbers on")},
      {QStringLiteral("Piece numbers"), QStringLiteral("Piece numbers off")},
      {QStringLiteral("Piece colours"), QStringLiteral("Piece colours on")},
      {QStringLiteral("Copy picture"), QStringLiteral("copied the picture, %1 by %2 pixels")},
      {add, QStringLiteral("added 4 7 5000 to cases.txt")},
  };
  for (const auto& c : cases) {
    QAction* action = Action(c.action);
    ASSERT_NE(action, nullptr) << c.action.toStdString();
    const QImage image = form->PictureImage();
    action->trigger();
    const QString said = c.said.contains(QLatin1String("%1"))
                             ? c.said.arg(image.width()).arg(image.height())
                             : c.said;
    EXPECT_EQ(form->messageBar->Text(), said);
    EXPECT_TRUE(form->messageBar->isVisible());
  }
  // The second Ctrl+D: the bar shows again, so that a screen reader hears it.
  int shown = 0;
  struct Counter : QObject {
    int* count;
    explicit Counter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Show) ++*count;
      return false;
    }
  } counter(&shown);
  form->messageBar->installEventFilter(&counter);
  Action(QStringLiteral("Add to test set (1 in cases.txt)"))->trigger();
  EXPECT_EQ(form->messageBar->Text(), "4 7 5000 is in cases.txt already");
  EXPECT_EQ(shown, 1);
  form->messageBar->removeEventFilter(&counter);
}

// Where no file manager answers, the bar says so, and xdg-open's lines stay off stderr.
TEST_F(PictureMenuTest, OpenFolderSaysWhenNoFileManagerAnswers) {
  ScratchDir bin;
  WriteFile(bin / "xdg-open", "#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(bin.Path().string()) + ":" + path);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  Action("Open folder")->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->messageBar->isVisible(); }, 5000));
  qputenv("PATH", path);
  EXPECT_EQ(form->messageBar->Text(),
            "no file manager opened " + form->FolderPath() + ": xdg-open ended with status 3");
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

// The check items change the picture alone: the files keep their bytes, and both off again
// give the plain drawing back, pixel for pixel.
TEST_F(PictureMenuTest, NumbersAndColoursRedrawThePictureAndLeaveTheFiles) {
  form->edtN->setText("2");
  form->edtM->setText("3");  // cells of 204 pixels: room for the numbers
  const Bitmap plain = form->Image1->Picture;
  const std::string answer = ReadFile(dir / "qb.out");
  const auto differing = [&] {
    int count = 0;
    for (int y = 0; y < plain.Height(); ++y)
      for (int x = 0; x < plain.Width(); ++x)
        count += form->Image1->Picture.Pixel(x, y) != plain.Pixel(x, y);
    return count;
  };

  Action("Piece colours")->trigger();
  const Bitmap& coloured = form->Image1->Picture;
  EXPECT_NE(std::find(kPiecePalette.begin(), kPiecePalette.end(), coloured.Pixel(100, 100)),
            kPiecePalette.end());
  EXPECT_NE(coloured.Pixel(100, 100), coloured.Pixel(500, 300)) << "two pieces side by side";
  EXPECT_EQ(coloured.Pixel(204, 300), kBlack) << "the lines stay";

  Action("Piece colours")->trigger();
  Action("Piece numbers")->trigger();
  const int numbered = differing();
  EXPECT_GT(numbered, 100) << "two numbers drawn";
  int inFirstLabel = 0;  // piece 1's longest run: the first two cells of the top row
  for (int y = 1; y < 204; ++y)
    for (int x = 1; x < 408; ++x)
      inFirstLabel += form->Image1->Picture.Pixel(x, y) != plain.Pixel(x, y);
  EXPECT_GT(inFirstLabel, 0);
  EXPECT_LT(inFirstLabel, numbered);

  Action("Piece numbers")->trigger();
  EXPECT_EQ(differing(), 0);
  EXPECT_EQ(ReadFile(dir / "qb.out"), answer);
  EXPECT_TRUE(reports.empty());
}

TEST_F(PictureMenuTest, TooltipNamesTheCellUnderThePointer) {
  form->edtN->setText("2");
  form->edtM->setText("3");  // 1 1 2 / 1 2 2 in cells of 204 pixels
  const struct {
    QPoint at;
    const char* tip;
  } cases[] = {
      {{10, 10}, "row 1, column 1: piece 1, 3 cells"},
      {{500, 10}, "row 1, column 3: piece 2, 3 cells"},
      {{300, 300}, "row 2, column 2: piece 2, 3 cells"},
      {{700, 10}, ""},  // beside the board: the folder's tooltip instead
  };
  for (const auto& c : cases)
    EXPECT_EQ(form->Image1->TipAt(c.at).toStdString(), c.tip);
  form->Edit1->setText("0");  // an empty board
  EXPECT_EQ(form->Image1->TipAt({10, 10}).toStdString(), "row 1, column 1: empty");
}

// The board explored from the keyboard: each key moves the cell cursor, and the picture's one
// child, the cursor's cell, says the cell as the tooltip would. The 4 by 7 board:
//   6 6 7 1 1 5 5
//   6 7 7 1 3 3 5
//   8 8 9 2 3 4 5
//   8 9 9 2 2 4 4
TEST_F(PictureMenuTest, TheCellCursorTellsTheCellItIsOn) {
  QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(form->Image1);
  ASSERT_EQ(picture->childCount(), 1);
  QAccessibleInterface* cell = picture->child(0);
  EXPECT_EQ(cell->parent(), picture);
  EXPECT_EQ(picture->indexOfChild(cell), 0);
  const auto words = [&] { return cell->text(QAccessible::Name).toStdString(); };
  EXPECT_EQ(words(), "row 1, column 1: piece 6, 3 cells");
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
  } cases[] = {
      {Qt::Key_Right, Qt::NoModifier, "row 1, column 2: piece 6, 3 cells"},
      {Qt::Key_End, Qt::NoModifier, "row 1, column 7: piece 5, 4 cells"},
      {Qt::Key_Right, Qt::NoModifier, "edge, row 1, column 7: piece 5, 4 cells"},
      {Qt::Key_PageDown, Qt::NoModifier, "row 4, column 7: piece 4, 3 cells"},
      {Qt::Key_Home, Qt::NoModifier, "row 4, column 1: piece 8, 3 cells"},
      {Qt::Key_Up, Qt::NoModifier, "row 3, column 1: piece 8, 3 cells"},
      {Qt::Key_End, Qt::ControlModifier, "row 4, column 7: piece 4, 3 cells"},
      {Qt::Key_PageUp, Qt::NoModifier, "row 1, column 7: piece 5, 4 cells"},
      {Qt::Key_Home, Qt::ControlModifier, "row 1, column 1: piece 6, 3 cells"},
      {Qt::Key_Down, Qt::NoModifier, "row 2, column 1: piece 6, 3 cells"},
      {Qt::Key_Left, Qt::NoModifier, "edge, row 2, column 1: piece 6, 3 cells"},
  };
  for (const auto& c : cases) {
    QTest::keyClick(form->Image1, c.key, c.modifiers);
    EXPECT_EQ(words(), c.name) << c.key;
  }
  // R reads the cursor's row whole, P its piece; the next step reads a cell again.
  QTest::keyClick(form->Image1, Qt::Key_R);
  const QStringList row = QString::fromStdString(words()).split(QLatin1Char(' '));
  EXPECT_EQ(row.mid(0, 4).join(QLatin1Char(' ')), "row 2 of 4:");
  EXPECT_EQ(row.size(), 4 + 7);
  EXPECT_EQ(row[4], "6");
  QTest::keyClick(form->Image1, Qt::Key_P);
  EXPECT_EQ(words().rfind("piece 6, 3 cells: row 1, ", 0), 0u) << words();
  QTest::keyClick(form->Image1, Qt::Key_Up);
  EXPECT_EQ(words(), "row 1, column 1: piece 6, 3 cells");
  QTest::keyClick(form->Image1, Qt::Key_Down);
  // A click puts the cursor on the cell under the pointer (cells of 102 pixels); beside the
  // board it stays.
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(250, 150));
  EXPECT_EQ(words(), "row 2, column 3: piece 7, 3 cells");
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, QPoint(800, 150));
  EXPECT_EQ(words(), "row 2, column 3: piece 7, 3 cells");
  QTest::keyClick(form->Image1, Qt::Key_Left);
  EXPECT_EQ(words(), "row 2, column 2: piece 7, 3 cells");
  QTest::keyClick(form->Image1, Qt::Key_Left);
  // The board under the cursor changes: its words follow; a narrower board brings it onto it.
  for (int i = 0; i < 3; ++i)
    QTest::keyClick(form->Image1, Qt::Key_Right);
  EXPECT_EQ(words(), "row 2, column 4: piece 1, 3 cells");
  form->edtM->setText("3");  // 1 1 2 / 1 2 2 / 3 3 4 / 3 4 4
  EXPECT_EQ(words(), "row 2, column 3: piece 2, 3 cells");
  form->Edit1->setText("0");
  EXPECT_EQ(words(), "row 2, column 3: empty");
  // The picture is named by its board and described by the cell alone, which a screen reader
  // says again each time the focus comes back to it (the folder and the class are the count's
  // tooltip).
  EXPECT_EQ(picture->text(QAccessible::Name), "4 by 3 board in 0 pieces");
  EXPECT_EQ(picture->text(QAccessible::Description), "row 2, column 3: empty");
}

TEST_F(PictureMenuTest, SavePictureAsSvgOrPdfByTheSuffix) {
  Action("Piece numbers")->trigger();
  for (const char* name : {"board.svg", "board.PDF"}) {
    form->AskPictureFileName = [&] { return QString::fromStdString(dir / name); };
    Action(QString::fromUtf8("Save picture as\u2026"))->trigger();
  }
  EXPECT_TRUE(reports.empty());
  const std::string svg = ReadFile(dir / "board.svg"), pdf = ReadFile(dir / "board.PDF");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find(">1</text>"), std::string::npos) << "the numbers as text";
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
}

TEST(WindowIconTest, IconsAreBuiltIn) {
  for (const char* name : {":/icons/quembly-48.png", ":/icons/quembly-256.png"}) {
    EXPECT_FALSE(QImage(QString::fromLatin1(name)).isNull()) << name;
  }
}

// A program's answer to the case on show: the verdict in the bar; a wrong board drawn in place of
// Quembly's with its fault in red, until a box changes.
TEST_F(PictureMenuTest, CheckAnAnswerDrawsTheProgramsBoardWithItsFault) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  const Bitmap quemblys = form->Image1->Picture;
  const std::string right = (dir / "right.out"), wrong = (dir / "wrong.out");
  std::ofstream(right) << "6 6 7 1 1 5 5\n6 7 7 1 3 3 5\n8 8 9 2 3 4 5\n8 9 9 2 2 4 4\n";
  std::ofstream(wrong) << "6 6 7 1 1 5 5\n6 7 7 1 3 3 5\n8 8 9 2 9 4 5\n8 9 9 2 2 4 4\n";
  QString asked = QString::fromStdString(wrong);
  form->AskAnswerFileName = [&] { return asked; };
  form->actCheckAnswer->trigger();
  EXPECT_EQ(form->messageBar->Text(),
            "wrong.out: wrong answer: piece 9 is in two parts: row 3, column 3 and row 3, "
            "column 5");
  const auto marks = [&] {
    const Bitmap& picture = form->Image1->Picture;
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x)
        count += picture.Pixel(x, y) == kMarkColour ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(marks(), 0);
  asked = QString::fromStdString(right);
  form->actCheckAnswer->trigger();
  EXPECT_EQ(form->messageBar->Text(), "right.out: accepted: 9 pieces");
  EXPECT_EQ(marks(), 0);
  form->edtN->setText("4");  // the same case, run again: Quembly's own board
  QTest::keyClick(form->Edit1, Qt::Key_0);
  QTest::keyClick(form->Edit1, Qt::Key_Backspace);
  EXPECT_EQ(PixelDifference(quemblys, form->Image1->Picture), "");
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace quembly
