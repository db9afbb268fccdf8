#include "app/PictureMenu.h"

#include <filesystem>

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMimeData>
#include <QShortcut>
#include <QTimer>
#include <QUrl>

#include "app/FileManager.h"
#include "app/Unit1.h"
#include "judging/CheckCase.h"
#include "picture/BitmapImage.h"
#include "picture/SavedPicture.h"
#include "platform/FileRead.h"
#include "platform/InOutError.h"
#include "testset/TestSetFile.h"

namespace quembly {

QString AskPictureFile(QWidget* parent, const QString& offered) {
  // A name typed without a suffix takes the chosen filter's.
  const struct {
    QString filter;
    const char* suffix;
  } kinds[] = {{QStringLiteral("PNG images (*.png)"), ".png"},
               {QStringLiteral("JPEG images (*.jpg *.jpeg)"), ".jpg"},
               {QStringLiteral("SVG pictures (*.svg)"), ".svg"},
               {QStringLiteral("PDF documents (*.pdf)"), ".pdf"}};
  QStringList filters;
  for (const auto& kind : kinds)
    filters << kind.filter;
  QString chosen = filters[0];
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Save picture as"), offered,
                                              filters.join(QStringLiteral(";;")), &chosen);
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
    for (const auto& kind : kinds) {
      if (chosen == kind.filter) path += QString::fromLatin1(kind.suffix);
    }
  }
  return path;
}

QString AskFilesFolder(QWidget* parent, const QString& current) {
  return QFileDialog::getExistingDirectory(
      parent, QStringLiteral("Choose the folder for qb.in and qb.out"), current);
}

QString AskAnswerFile(QWidget* parent, const QString& folder) {
  return QFileDialog::getOpenFileName(parent, QStringLiteral("Check an answer"), folder,
                                      QStringLiteral("Answers (*.out *.ans *.txt);;All files (*)"));
}

void TForm1::MakePictureMenu() {
  // The picture's actions also belong to the window, so that their shortcuts work from any box;
  // the picture takes the focus, so that the menu key opens its menu.
  auto action = [this](const QString& text, const QKeySequence& keys, auto handler) {
    auto* made = new QAction(text, this);
    made->setShortcut(keys);
    made->setShortcutVisibleInContextMenu(true);
    addAction(made);
    connect(made, &QAction::triggered, this, [this, handler] { application_.Guard(handler); });
    return made;
  };
  // The folder's item copies its path: an item that can be chosen, read in the menu's own
  // colour, and the first one the arrow keys reach.
  actFolder = new QAction(this);
  connect(actFolder, &QAction::triggered, this, [this] {
    QGuiApplication::clipboard()->setText(FolderPath());
    messageBar->ShowDone(QStringLiteral("copied the folder's path, ") + FolderPath());
  });
  // The check items change only the picture: the board is drawn again, the files stay.
  auto check = [&](const QString& text, const QKeySequence& keys) {
    QAction* made = action(text, keys, [] {});
    made->setCheckable(true);
    // Said in the bar as well, for a shortcut pressed away from the menu.
    connect(made, &QAction::triggered, this, [this, made] {
      Redraw();
      messageBar->ShowDone(made->text() +
                           (made->isChecked() ? QStringLiteral(" on") : QStringLiteral(" off")));
    });
    // A screen reader on the item hears it turn on or off.
    connect(made, &QAction::toggled, this, [made] {
      QAccessible::State changed;
      changed.checked = true;
      QAccessibleStateChangeEvent event(made, changed);
      QAccessible::updateAccessibility(&event);
    });
    return made;
  };
  actNumbers =
      check(QStringLiteral("Piece numbers"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
  actColours =
      check(QStringLiteral("Piece colours"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
  actCopyPicture =
      action(QStringLiteral("Copy picture"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
             [this] { CopyPicture(); });
  actSavePicture = action(QString::fromUtf8("Save picture as\u2026"), QKeySequence::Save,
                          [this] { SavePicture(); });
  actOpenFolder =
      action(QStringLiteral("Open folder"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
             [this] { OpenFolder(FolderPath()); });
  actChooseFolder = action(QString::fromUtf8("Choose folder\u2026"), QKeySequence::Open,
                           [this] { ChooseFolder(); });
  actAddCase = action(QStringLiteral("Add to test set"), QKeySequence(Qt::CTRL | Qt::Key_D),
                      [this] { AddToTestSet(); });
  actCheckAnswer = action(QString::fromUtf8("Check an answer\u2026"),
                          QKeySequence(Qt::CTRL | Qt::Key_K), [this] {
                            const QString path = AskAnswerFileName();
                            if (!path.isEmpty()) CheckAnswerFile(path);
                          });
  actQuit = action(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  Image1->addActions({actFolder, actNumbers, actColours, separator, actCopyPicture, actSavePicture,
                      actOpenFolder, actChooseFolder, actAddCase, actCheckAnswer});
  Image1->TipAt = [this](QPoint at) { return CellTipAt(at); };
  // One menu for every opening: a menu made anew each time left a screen reader nameless items
  // from its second opening on.
  pictureMenu = new QMenu(this);
  pictureMenu->addActions(Image1->actions());
  // Opened with its first item, the folder, current: a screen reader says the menu as it opens
  // (it says a menu by its current item), and the first Down reaches the next item.
  connect(pictureMenu, &QMenu::aboutToShow, this, [this] {
    QTimer::singleShot(0, pictureMenu, [this] {
      if (pictureMenu->isVisible()) pictureMenu->setActiveAction(actFolder);
    });
  });
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this,
          [this](QPoint at) { pictureMenu->popup(Image1->mapToGlobal(at)); });
  // Shift+F10 opens it as the Menu key does, where the focus is.
  auto* shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), Image1);
  shiftF10->setContext(Qt::WidgetShortcut);
  connect(shiftF10, &QShortcut::activated, this,
          [this] { pictureMenu->popup(Image1->mapToGlobal(Image1->rect().center())); });
  Image1->setFocusPolicy(Qt::StrongFocus);
  setTabOrder(Edit1, Image1);
}

QImage TForm1::PictureImage() const {
  return WrapBitmap(Image1->Picture).copy();
}

void TForm1::CopyPicture() {
  const QImage image = PictureImage();
  QGuiApplication::clipboard()->setImage(image);
  messageBar->ShowDone(
      QStringLiteral("copied the picture, %1 by %2 pixels").arg(image.width()).arg(image.height()));
}

QString TForm1::PictureName() const {
  if (!shownCase_) return QStringLiteral("board.png");
  return QStringLiteral("board-%1x%2-k%3.png")
      .arg(shownCase_->n)
      .arg(shownCase_->m)
      .arg(shownCase_->k);
}

void TForm1::SavePicture() {
  const QString typed = AskPictureFileName();
  if (typed.isEmpty()) return;
  const std::string file = PictureFileName(typed.toStdString());
  if (const std::optional<std::string> refused = RefusedPictureSuffix(file)) {
    messageBar->ShowText(QString::fromStdString(*refused));
    return;
  }
  DrawWithoutLetters draw;
  if (lastDrawing_.m != 0) draw = [this](Bitmap& drawing) { return DrawLastBoard(drawing); };
  SavePictureFile(fs_, file, Image1->Picture, draw);
  pictureFolder_ = QFileInfo(QString::fromStdString(file)).absolutePath();
  // Said as done; a refused name before this one is put right.
  messageBar->ShowDone(QStringLiteral("saved the picture as ") + QString::fromStdString(file));
}

void TForm1::SetFolder(const QString& folder) {
  paths_ = CasePathsIn(folder.toStdString());
  swept_ = false;
  ShowFolder();
  edtMChange(nullptr);
}

void TForm1::ChooseFolder() {
  const QString folder = AskFolder();
  if (!folder.isEmpty()) SetFolder(folder);
}

void TForm1::OpenInFileManager(const QString& folder) {
  quembly::OpenInFileManager(this, folder, [this, folder](const QString& why) {
    messageBar->ShowText(QStringLiteral("no file manager opened ") + folder + QStringLiteral(": ") +
                         why);
  });
}

std::string TForm1::TestSetPath() const {
  return (std::filesystem::path(paths_.answer).parent_path() / "cases.txt").string();
}

void TForm1::ShowTestSet() {
  try {
    const std::size_t count = CasesInListFile(fs_, TestSetPath());
    actAddCase->setText(QStringLiteral("Add to test set (%1 in cases.txt)").arg(count));
  } catch (const EInOutError& error) {
    // Reported in the item itself: adding a case would report it in full.
    actAddCase->setText(QStringLiteral("Add to test set (cases.txt: %1)")
                            .arg(QString::fromStdString(error.what())));
  }
}

void TForm1::AddToTestSet() {
  const BoardReading read = ReadBoxes();
  if (read.refusal) return;
  const QString text =
      QStringLiteral("%1 %2 %3").arg(read.input.n).arg(read.input.m).arg(read.input.k);
  ListAdd added = ListAdd::Held;
  try {
    added = AddToListFile(fs_, TestSetPath(), read.input);
  } catch (const EInOutError&) {
    // While the window is on screen, in the bar as every file error, not in a box.
    if (!isVisible()) throw;
    messageBar->ShowReport(application_.Note(std::current_exception()));
    return;
  }
  ShowTestSet();
  // Said in the bar; under a file error that still holds, which it leaves in place.
  switch (added) {
    case ListAdd::Added:
      messageBar->ShowDone(QStringLiteral("added %1 to cases.txt").arg(text));
      break;
    case ListAdd::Held:
      messageBar->ShowDone(QStringLiteral("%1 is in cases.txt already").arg(text));
      break;
    case ListAdd::Full:
      messageBar->ShowText(QStringLiteral("%1 is not added: cases.txt would grow past %2 bytes, "
                                          "more than Quembly reads")
                               .arg(text)
                               .arg(kMaxListFile));
      break;
  }
}

void TForm1::CheckAnswerFile(const QString& path) {
  if (!shownCase_) {
    messageBar->ShowText(QStringLiteral("no case on show to check an answer against"));
    return;
  }
  std::optional<std::string> output;
  try {
    output = ReadPlainFileIfAny(fs_, path.toStdString(), kMaxOutputBytes);
    if (!output) throw EInOutError(path.toStdString(), ENOENT);
  } catch (const EInOutError&) {
    if (!isVisible()) throw;
    messageBar->ShowReport(application_.Note(std::current_exception()));
    return;
  }
  const CheckedBoard checked = BoardOfOutput(*shownCase_, *output);
  if (checked.board) {
    // The program's board in place of Quembly's, its fault marked, until a box changes.
    shownBoard_ = *checked.board;
    marked_ = checked.marked;
    Redraw();
  }
  const QString said = QFileInfo(path).fileName() + QStringLiteral(": ") +
                       QString::fromStdString(VerdictText(checked));
  if (checked.why.empty()) {
    messageBar->ShowDone(said);
  } else {
    messageBar->ShowText(said);
  }
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.first().toLocalFile();
  application_.Guard([this, path] { CheckAnswerFile(path); });
}

}  // namespace quembly
