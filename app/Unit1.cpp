#include "app/Unit1.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "app/AccessibleMenuItem.h"
#include "app/AccessiblePicture.h"
#include "app/FileManager.h"
#include "app/TopRow.h"
#include "app/WindowPlacement.h"
#include "partition/BoardClass.h"
#include "picture/BitmapImage.h"
#include "picture/BoardCell.h"
#include "picture/PartitionDrawing.h"
#include "picture/PictureExport.h"
#include "picture/SavedPicture.h"
#include "platform/InOutError.h"
#include "run/Regenerate.h"
#include "testfiles/CaseWriter.h"
#include "testset/TestSetFile.h"

namespace quembly {
namespace {

// The form's design: client area, and the picture's margins to the client area's edges.
constexpr int kClientWidth = 862;
constexpr int kClientHeight = 466;
constexpr int kImageLeft = 16, kImageTop = 48, kImageRight = 13, kImageBottom = 9;
constexpr int kDesignLeft = 196, kDesignTop = 146;
// The picture's focus frame lies in the margin around it, 3 pixels wide; below the bar is a gap.
constexpr int kFrameGap = 3, kBarGap = 4;
// The smallest window that still shows some of the picture; never narrower than the top row.
constexpr int kMinimumWidth = 400, kMinimumHeight = 160;
// A usual window frame, for placing the window before the window manager has framed it.
const QMargins kFrameGuess(4, 30, 4, 4);

QFont FormFont() {
  QFont font;
  // Where the design's font is missing, Liberation Sans (Debian's fonts-liberation, which the
  // package depends on): at bold 13 pixels its "n=", "m=" and "k=" come within 2 pixels of the
  // design's widths, and "5000" fits its box.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);  // where both are missing
  font.setPixelSize(13);
  font.setBold(true);
  return font;
}

// The count as a screen reader meets it: a notification read by its text, which the reader speaks
// each time it shows again, wherever the focus is. (The toolkit's bridge hands a reader a changed
// name or description as the object itself, which it cannot speak, and carries no announcement;
// a notification's showing is what Orca speaks.)
class CountAccessible final : public QAccessibleWidget {
 public:
  explicit CountAccessible(QLabel* label)
      : QAccessibleWidget(label, QAccessible::Notification), label_(label) {}
  QString text(QAccessible::Text t) const override {
    // Said in full each time: its name, and no tooltip after it.
    return t == QAccessible::Name ? label_->text() : QString();
  }

 private:
  QLabel* label_;
};

// The cell cursor's move for a key pressed on the picture, if the key moves it.
std::optional<CellStep> StepOfKey(const QKeyEvent& key) {
  const bool control = (key.modifiers() & Qt::ControlModifier) != 0;
  switch (key.key()) {
    case Qt::Key_Left:
      return CellStep::kLeft;
    case Qt::Key_Right:
      return CellStep::kRight;
    case Qt::Key_Up:
      return CellStep::kUp;
    case Qt::Key_Down:
      return CellStep::kDown;
    case Qt::Key_Home:
      return control ? CellStep::kFirst : CellStep::kRowStart;
    case Qt::Key_End:
      return control ? CellStep::kLast : CellStep::kRowEnd;
    case Qt::Key_PageUp:
      return CellStep::kColumnTop;
    case Qt::Key_PageDown:
      return CellStep::kColumnBottom;
    default:
      return std::nullopt;
  }
}

// What a screen reader is told the window, the picture and the message bar are: a frame, a
// picture and a notification (Qt would call the first two a plain filler, the bar a frame); and
// the menu's check items, with their state.
QAccessibleInterface* AccessibleRoles(const QString&, QObject* object) {
  if (auto* action = qobject_cast<QAction*>(object); action && action->isCheckable()) {
    if (QMenu* menu = MenuOf(action)) return new AccessibleCheckItem(menu, action);
    return nullptr;
  }
  if (auto* bar = qobject_cast<QWidget*>(object); bar && dynamic_cast<MessageBar*>(bar)) {
    return new QAccessibleWidget(bar, QAccessible::Notification);
  }
  if (auto* label = qobject_cast<QLabel*>(object); label && label->objectName() == "count") {
    return new CountAccessible(label);
  }
  if (auto* image = qobject_cast<QWidget*>(object); image && dynamic_cast<TImage*>(image)) {
    return new AccessiblePicture(static_cast<TImage*>(image));
  }
  if (auto* form = qobject_cast<QWidget*>(object); form && dynamic_cast<TForm1*>(form)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  return nullptr;
}

// Where the case's files go, as the picture's and the count's tooltips say.
QString WrittenIn(const QString& folder) {
  return QStringLiteral("qb.in and qb.out are written in ") + folder;
}

// The picture menu's style: the application's, but for its disabled items, which the arrow keys
// reach, so that the folder's item is read like the others.
class DisabledItemsReachable final : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// The picture's name for a screen reader: the board it shows.
QString BoardName(const BoardInput& input, std::int32_t count) {
  return QStringLiteral("%1 by %2 board in %3 %4")
      .arg(input.n)
      .arg(input.m)
      .arg(count)
      .arg(count == 1 ? QStringLiteral("piece") : QStringLiteral("pieces"));
}

}  // namespace

QString PieceCountCaption(std::int32_t count) {
  return QStringLiteral("Tükke: ") + QString::number(count);
}

TForm1::TForm1(TApplication& application, CasePaths paths, FileSystem& fs, QWidget* parent)
    : QWidget(parent), application_(application), paths_(std::move(paths)), fs_(fs) {
  // Before any part is asked for its accessible interface, which Qt then keeps.
  static const bool rolesInstalled = (QAccessible::installFactory(AccessibleRoles), true);
  static_cast<void>(rolesInstalled);
  application_.SetOwner(this);
  setWindowTitle(QStringLiteral("Quembly"));
  setFont(FormFont());
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  PlaceOnScreen(kFrameGuess, QPoint(kDesignLeft, kDesignTop), QSize(kClientWidth, kClientHeight));

  // In the order of the form's design; the boxes report no change until all exist.
  Image1 = new TImage(this);
  Label1 = MakeRowLabel(this, QStringLiteral("n="), 24, 19, 16);
  Label2 = MakeRowLabel(this, QStringLiteral("m="), 104, 19, 16);
  Label3 = MakeRowLabel(this, QStringLiteral("k="), 192, 19, 16);
  // Named before its first text, when its part for a screen reader is made (CountAccessible).
  lblPieces = MakeRowLabel(this, QString(), 272, 19, 16);
  lblPieces->setObjectName(QStringLiteral("count"));
  lblPieces->setText(PieceCountCaption(0));
  FitToText(lblPieces);
  edtM = MakeRowBox(this, QStringLiteral("3"), 124, 16);
  edtN = MakeRowBox(this, QStringLiteral("2"), 40, 16);
  Edit1 = MakeRowBox(this, QStringLiteral("5000"), 208, 16);
  // Each label names its box; a screen reader meets them in reading order, as Tab does.
  Label1->setBuddy(edtN);
  Label2->setBuddy(edtM);
  Label3->setBuddy(Edit1);
  for (QWidget* part :
       {static_cast<QWidget*>(Label1), static_cast<QWidget*>(edtN), static_cast<QWidget*>(Label2),
        static_cast<QWidget*>(edtM), static_cast<QWidget*>(Label3), static_cast<QWidget*>(Edit1),
        static_cast<QWidget*>(lblPieces), static_cast<QWidget*>(Image1)}) {
    part->raise();
  }
  setTabOrder(edtN, edtM);
  setTabOrder(edtM, Edit1);
  LayOutRow();
  FollowAnchors();

  MakePictureMenu();
  DescribeForAccessibility();
  edtN->setFocus();
  messageBar = new MessageBar(this);
  messageBar->ChooseFolder = [this] { application_.Guard([this] { ChooseFolder(); }); };
  FollowAnchors();  // the bar's place
  AskPictureFileName = [this] {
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
    // Where the last picture went, named after the board on show.
    const QString folder = pictureFolder_.isEmpty() ? FolderPath() : pictureFolder_;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save picture as"),
                                                QDir(folder).filePath(PictureName()),
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) {
      for (const auto& kind : kinds) {
        if (chosen == kind.filter) path += QString::fromLatin1(kind.suffix);
      }
    }
    return path;
  };
  AskFolder = [this] {
    return QFileDialog::getExistingDirectory(this,
                                             QStringLiteral("Choose the folder for qb.in "
                                                            "and qb.out"),
                                             FolderPath());
  };
  OpenFolder = [this](const QString& folder) { OpenInFileManager(folder); };
  ShowFolder();
  lblPieces->installEventFilter(this);   // the count's tooltip is made when it is shown
  Image1->installEventFilter(this);      // its focus frame is the window's to draw
  messageBar->installEventFilter(this);  // the picture makes room for the bar

  FormCreate();
  for (QLineEdit* box : {edtN, edtM, Edit1}) {
    connect(box, &QLineEdit::textChanged, this,
            [this, box] { application_.Guard([&] { edtMChange(box); }); });
  }
  // The first size of the window, reported while the form is still being created.
  SizeReported();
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
  actFolder = new QAction(this);
  actFolder->setEnabled(false);
  // The check items change only the picture: the board is drawn again, the files stay.
  auto check = [&](const QString& text, const QKeySequence& keys) {
    QAction* made = action(text, keys, [this] { Redraw(); });
    made->setCheckable(true);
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
  actQuit = action(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  auto* separator = new QAction(this);
  separator->setSeparator(true);
  Image1->addActions({actFolder, actNumbers, actColours, separator, actCopyPicture, actSavePicture,
                      actOpenFolder, actChooseFolder, actAddCase});
  Image1->TipAt = [this](QPoint at) { return CellTipAt(at); };
  // One menu for every opening: a menu made anew each time left a screen reader nameless items
  // from its second opening on.
  pictureMenu = new QMenu(this);
  pictureMenu->addActions(Image1->actions());
  auto* style = new DisabledItemsReachable;
  style->setParent(pictureMenu);
  pictureMenu->setStyle(style);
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

void TForm1::DescribeForAccessibility() {
  const struct {
    QWidget* widget;
    const char* name;
    const char* description;
  } parts[] = {
      {edtN, "n, rows", "The number of rows of the board, from 2 to 100."},
      {edtM, "m, columns", "The number of columns of the board, from 3 to 100."},
      {Edit1, "k, piece limit", "The largest number of pieces, any whole number."},
      {Image1, "Board picture",
       "The board cut into numbered pieces; its menu copies or saves the picture."},
  };
  for (const auto& part : parts) {
    part.widget->setAccessibleName(QString::fromUtf8(part.name));
    part.widget->setAccessibleDescription(QString::fromUtf8(part.description));
  }
  // The count is read by its own text ("Tükke: 16"), and said by a screen reader as it changes
  // (CountAccessible).
  Image1->Describe = [this] { return PictureDescription(); };
  Image1->KeyPressed = [this](const QKeyEvent& key) { return MoveCursor(key); };
  Image1->Pressed = [this](QPoint at) { MoveCursorTo(at); };
}

QString TForm1::PictureDescription() const {
  QString described = CountTip().replace(QLatin1Char('\n'), QStringLiteral("; "));
  if (!Image1->CursorText.isEmpty())
    described = Image1->CursorText + QStringLiteral("; ") + described;
  return described;
}

bool TForm1::MoveCursor(const QKeyEvent& key) {
  const std::optional<CellStep> step = StepOfKey(key);
  if (!step || lastDrawing_.m == 0) return false;
  cursor_ = StepCell(cursor_, *step, lastDrawing_.m, lastDrawing_.n);
  ShowCursor();
  AnnounceCursor(Image1);
  return true;
}

void TForm1::MoveCursorTo(QPoint at) {
  if (lastDrawing_.m == 0) return;
  const BoardGeometry board = LastBoard();
  const std::optional<BoardCell> cell = CellAt(board, at.x(), at.y());
  if (!cell) return;  // beside the board: the cursor stays
  cursor_ = *cell;
  ShowCursor();
  AnnounceCursor(Image1);
}

void TForm1::ShowCursor() {
  if (lastDrawing_.m == 0) return;
  const BoardGeometry board = LastBoard();
  cursor_ = CellOnBoard(cursor_, board.m, board.n);
  const CellBox box = CellPixels(board, cursor_);
  Image1->Cursor = board.cellSize > 0 ? QRect(box.x, box.y, box.width, box.height) : QRect();
  Image1->CursorText = QString::fromStdString(CellTip(shownBoard_, board.m, board.n, cursor_));
  Image1->update();
}

void TForm1::LayOutRow() {
  LayOutTopRow({{Label1, edtN, 16, 23}, {Label2, edtM, 20, 27}, {Label3, Edit1, 16, 23}},
               lblPieces);
  // The smallest window keeps the whole row, the count of four digits included (a count is at
  // most 3333, on 100 by 100), whatever the font and style make of its widths.
  QLabel widest(PieceCountCaption(8888));
  widest.setFont(lblPieces->font());
  const int rowEnd = lblPieces->x() + widest.sizeHint().width() + kImageRight;
  setMinimumSize(std::max(kMinimumWidth, rowEnd), kMinimumHeight);
}

void TForm1::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (lblPieces == nullptr) return;  // the parts are still being made
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    for (QLabel* label : {Label1, Label2, Label3, lblPieces})
      FitToText(label);
    LayOutRow();
  }
}

QString TForm1::FolderPath() const {
  const QString answer = QString::fromStdString(paths_.answer);
  return QFileInfo(answer).absoluteDir().absolutePath();
}

void TForm1::ShowFolder() {
  const QString where = WrittenIn(FolderPath());
  Image1->setToolTip(where);
  lblPieces->setToolTip(where);
  actFolder->setText(QStringLiteral("Folder: ") + FolderPath());
  ShowTestSet();
}

QString TForm1::CountTip() const {
  // While the folder refuses the files, the tip says so rather than where they are written.
  QString tip = failedWrite_.isEmpty()
                    ? WrittenIn(FolderPath())
                    : QStringLiteral("qb.in and qb.out are not written now: ") + failedWrite_;
  if (shownCase_) {
    // Telling the class builds the board on show once more, so it is told only when asked.
    const BoardClass found = ClassOfBoard(shownCase_->m, shownCase_->n, shownCase_->k);
    tip += QStringLiteral("\nplan ") + QString::fromLatin1(PlanName(found.plan)) +
           (found.exchanged ? QStringLiteral(", exchanged") : QString()) + QStringLiteral("; ") +
           QString::fromLatin1(LimitName(found.limit));
  }
  return tip;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblPieces && event->type() == QEvent::ToolTip) lblPieces->setToolTip(CountTip());
  if (watched == Image1 && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    update(FocusFrame().adjusted(-1, -1, 1, 1));
  if (watched == messageBar && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                                event->type() == QEvent::LayoutRequest)) {
    PlaceBar();
  }
  return QWidget::eventFilter(watched, event);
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

void TForm1::FormCreate() {
  Image1->Picture = Bitmap{};
  Image1->update();
}

void TForm1::FormResize() {
  const BoardReading read = ReadBoxes();
  // An accepted case is drawn afresh at the new size, so the old drawing is neither kept nor
  // copied; a refused one leaves it, extended to the new size.
  if (read.refusal) {
    Image1->Picture.SetSize(Image1->width(), Image1->height());
    Image1->update();
  }
  RunCase(read);
}

void TForm1::edtMChange(QObject* /*Sender*/) {
  RunCase(ReadBoxes());
}

BoardReading TForm1::ReadBoxes() const {
  return ReadBoardInput(edtN->text().toStdString(), edtM->text().toStdString(),
                        Edit1->text().toStdString());
}

void TForm1::RunCase(const BoardReading& read) {
  std::optional<std::int32_t> count;
  // Once a folder, before its first case: a listing on every key would slow a large folder.
  if (!read.refusal && !std::exchange(swept_, true)) {
    RemoveLeftTemporaries(fs_, {paths_});
    RemoveLeftFileTemporaries(fs_, {TestSetPath()});
  }
  try {
    count = Regenerate(
        read,
        [this](const PieceBoard& board, std::int32_t m, std::int32_t n) {
          DrawPartition(board, m, n);
        },
        paths_, fs_);
  } catch (const EInOutError&) {
    // While the user types or resizes, a file error shows in the bar and takes no key; before
    // the window is on screen it is the design's box.
    if (!isVisible()) throw;
    const ExceptionReport report = application_.Note(std::current_exception());
    failedWrite_ = report.summary.isEmpty() ? report.message : report.summary;
    messageBar->ShowReport(report);
    return;
  }
  if (!count) return;
  failedWrite_.clear();
  messageBar->hide();  // written again
  const QString caption = PieceCountCaption(*count);
  if (caption != lblPieces->text()) {
    lblPieces->setText(caption);
    FitToText(lblPieces);
    // Shown again to a screen reader, which says the new count.
    QAccessibleEvent said(lblPieces, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&said);
  }
  shownCase_ = read.input;
  Image1->setAccessibleName(BoardName(*shownCase_, *count));
}

void TForm1::DrawPartition(const PieceBoard& board, std::int32_t m, std::int32_t n) {
  shownBoard_ = board;
  lastDrawing_ = {m, n, Image1->width(), Image1->height()};
  Redraw();
}

void TForm1::Redraw() {
  if (lastDrawing_.m == 0) return;
  const std::vector<PieceLabel> labels = DrawLastBoard(Image1->Picture);
  PaintNumbers(labels, Image1->Picture);
  ShowCursor();
}

std::vector<PieceLabel> TForm1::DrawLastBoard(Bitmap& drawing) const {
  std::vector<PieceLabel> labels;
  DrawBoardPicture(shownBoard_, lastDrawing_.m, lastDrawing_.n, lastDrawing_.width,
                   lastDrawing_.height, Options(), drawing, labels);
  return labels;
}

PictureOptions TForm1::Options() const {
  return {actNumbers->isChecked(), actColours->isChecked()};
}

QString TForm1::CellTipAt(QPoint at) const {
  if (lastDrawing_.m == 0) return {};
  const BoardGeometry board = LastBoard();
  const std::optional<BoardCell> cell = CellAt(board, at.x(), at.y());
  return cell ? QString::fromStdString(CellTip(shownBoard_, board.m, board.n, *cell)) : QString();
}

BoardGeometry TForm1::LastBoard() const {
  return {lastDrawing_.m, lastDrawing_.n,
          CellSize(lastDrawing_.m, lastDrawing_.n, lastDrawing_.width, lastDrawing_.height)};
}

QImage TForm1::PictureImage() const {
  return WrapBitmap(Image1->Picture).copy();
}

void TForm1::CopyPicture() {
  QGuiApplication::clipboard()->setImage(PictureImage());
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
  messageBar->HideNote();  // a refused name before this one is put right
}

void TForm1::OpenInFileManager(const QString& folder) {
  quembly::OpenInFileManager(this, folder, [this, folder](const QString& why) {
    messageBar->ShowText(QStringLiteral("no file manager opened ") + folder + QStringLiteral(": ") +
                         why);
  });
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FollowAnchors();
  SizeReported();
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After the window manager has put the window up, not while it is being shown: its frame is
  // known then, and a waiting report finds the window on screen.
  QTimer::singleShot(0, this, [this] {
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    if (margins != kFrameGuess && !margins.isNull())
      PlaceOnScreen(margins, frame.topLeft(), size());
    application_.ShowWaiting();
  });
}

void TForm1::PlaceOnScreen(const QMargins& frame, QPoint framePos, QSize client) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  QRect placed(framePos, client);
  if (screen != nullptr) {
    placed = PlaceWindow(framePos, client, frame, screen->availableGeometry(), minimumSize());
  }
  move(placed.topLeft());
  resize(placed.size());
}

void TForm1::FollowAnchors() {
  // The message bar lies where the picture's top would be, as wide as it; the picture is below
  // it while it shows, so that it hides no row of the board.
  const int barHeight = messageBar != nullptr && !messageBar->isHidden()
                            ? messageBar->sizeHint().height() + kBarGap
                            : 0;
  Image1->setGeometry(kImageLeft, kImageTop + barHeight, width() - kImageLeft - kImageRight,
                      height() - kImageTop - kImageBottom - barHeight);
  if (messageBar != nullptr) {
    messageBar->setGeometry(kImageLeft, kImageTop, Image1->width(),
                            messageBar->sizeHint().height());
  }
}

void TForm1::PlaceBar() {
  FollowAnchors();
  // The board last drawn, drawn again for the picture's new area: only the picture changes, the
  // files are the same.
  if (lastDrawing_.m != 0 &&
      (Image1->width() != lastDrawing_.width || Image1->height() != lastDrawing_.height)) {
    lastDrawing_.width = Image1->width();
    lastDrawing_.height = Image1->height();
    Redraw();
  }
}

QRect TForm1::FocusFrame() const {
  return Image1->geometry().adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap);
}

void TForm1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The picture's focus shows as a frame in the style's highlight colour just outside it, so that
  // it covers none of the board.
  if (Image1->hasFocus()) {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(FocusFrame()).adjusted(1, 1, -1, -1));
  }
}

void TForm1::SizeReported() {
  if (size() == handledSize_) return;
  handledSize_ = size();
  application_.Guard([this] { FormResize(); });
}

}  // namespace quembly
