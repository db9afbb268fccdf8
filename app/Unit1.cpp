#include "app/Unit1.h"

#include <algorithm>
#include <utility>

#include <QAccessible>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTimer>

#include "app/AccessiblePicture.h"
#include "app/AccessibleRoles.h"
#include "app/BoxRefusal.h"
#include "app/PictureMenu.h"
#include "app/TopRow.h"
#include "app/WindowPlacement.h"
#include "partition/BoardClass.h"
#include "picture/BoardCell.h"
#include "picture/MarkedPicture.h"
#include "picture/PartitionDrawing.h"
#include "picture/PictureExport.h"
#include "picture/PieceNumbers.h"
#include "platform/InOutError.h"
#include "run/Regenerate.h"
#include "testfiles/CaseWriter.h"

namespace quembly {
namespace {

// How the board on show was built, in plain words (the README's glossary has the short names):
// "built by the 5x9 corner plan (plan 5x9 corner), rows and columns exchanged; the limit stops
// the laying early (cut short)".
QString PlainClassWords(const BoardClass& found) {
  QString plan;
  switch (found.plan) {
    case Plan::TwoRows:
      plan = QStringLiteral("built in blocks along two rows");
      break;
    case Plan::ThreeRows:
      plan = QStringLiteral("built in blocks along three rows");
      break;
    case Plan::Standard:
      plan = QStringLiteral("built by the standard plan of three regions of blocks");
      break;
    case Plan::Fallback:
      plan = QStringLiteral("built by the standard plan, the board too small for its corner plan");
      break;
    case Plan::FourByFourCorner:
      plan = QStringLiteral("built from a 4 by 4 shape in the corner");
      break;
    case Plan::NineteenCellCorner:
      plan = QStringLiteral("built from a 19-cell shape in the corner");
      break;
    case Plan::FiveByNineCorner:
      plan = QStringLiteral("built from a 5 by 9 shape in the corner");
      break;
  }
  QString limit;
  switch (found.limit) {
    case LimitRegime::Empty:
      limit = QStringLiteral("k below 1 leaves every cell empty");
      break;
    case LimitRegime::One:
      limit = QStringLiteral("k 1 allows a single piece");
      break;
    case LimitRegime::Merged:
      limit = QStringLiteral("the limit joins the last block's two pieces into one");
      break;
    case LimitRegime::CutShort:
      limit = QStringLiteral("the limit stops the laying early");
      break;
    case LimitRegime::OneBelowFull:
      limit = QStringLiteral("k is one below the most pieces the board holds");
      break;
    case LimitRegime::Full:
      limit = QStringLiteral("k is exactly the most pieces the board holds");
      break;
    case LimitRegime::AboveFull:
      limit = QStringLiteral("k is above the most pieces the board holds");
      break;
  }
  return plan + QStringLiteral(" (plan ") + QString::fromLatin1(PlanName(found.plan)) +
         (found.exchanged ? QStringLiteral("), rows and columns exchanged; ")
                          : QStringLiteral("); ")) +
         limit + QStringLiteral(" (") + QString::fromLatin1(LimitName(found.limit)) +
         QLatin1Char(')');
}

// Where the case's files go, as the picture's and the count's tooltips say.
QString WrittenIn(const QString& folder) {
  return QStringLiteral("qb.in and qb.out are written in ") + folder;
}

}  // namespace

QString PieceCountCaption(std::int32_t count) {
  return QStringLiteral("Tükke: ") + QString::number(count);
}

TForm1::TForm1(TApplication& application, CasePaths paths, FileSystem& fs, QWidget* parent)
    : QWidget(parent), application_(application), paths_(std::move(paths)), fs_(fs) {
  InstallAccessibleRoles();  // before any part is asked for its accessible interface
  application_.SetOwner(this);
  setWindowTitle(QStringLiteral("Quembly"));
  setFont(FormFont());
  setMinimumSize(kMinimumClient);
  PlaceOnScreen(kFrameGuess, kDesignPlace, kDesignClient);

  // In the order of the form's design; the boxes report no change until all exist.
  Image1 = new TImage(this);
  Label1 = MakeRowLabel(this, QStringLiteral("n="), 24, 19, 16);
  Label2 = MakeRowLabel(this, QStringLiteral("m="), 104, 19, 16);
  Label3 = MakeRowLabel(this, QStringLiteral("k="), 192, 19, 16);
  // Named before its first text, when its part for a screen reader is made (CountAccessible).
  lblPieces = MakeRowLabel(this, QString(), 272, 19, 16);
  lblPieces->setObjectName(QLatin1String(kCountName));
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
    // Where the last picture went, named after the board on show.
    const QString folder = pictureFolder_.isEmpty() ? FolderPath() : pictureFolder_;
    return AskPictureFile(this, QDir(folder).filePath(PictureName()));
  };
  AskFolder = [this] { return AskFilesFolder(this, FolderPath()); };
  AskAnswerFileName = [this] { return AskAnswerFile(this, FolderPath()); };
  setAcceptDrops(true);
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

void TForm1::DescribeForAccessibility() {
  DescribeParts(edtN, edtM, Edit1, Image1);
  // The count is read by its own text ("Tükke: 16"), and said by a screen reader as it changes
  // (CountAccessible).
  Image1->Describe = [this] { return PictureDescription(); };
  Image1->KeyPressed = [this](const QKeyEvent& key) { return MoveCursor(key); };
  Image1->Pressed = [this](QPoint at) { MoveCursorTo(at); };
}

QString TForm1::PictureDescription() const {
  // The cursor's cell alone: said again each time the focus comes back (a menu closed), so it
  // stays short; the folder and how the board was built are the count's tooltip.
  return Image1->CursorText;
}

bool TForm1::MoveCursor(const QKeyEvent& key) {
  // R reads the cursor's whole row, P its whole piece: on a large board, cell by cell is slow.
  if (lastDrawing_.m != 0 && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      (key.key() == Qt::Key_R || key.key() == Qt::Key_P)) {
    Image1->CursorText = QString::fromStdString(
        key.key() == Qt::Key_R ? RowWords(shownBoard_, lastDrawing_.m, lastDrawing_.n, cursor_.row)
                               : PieceWords(shownBoard_, lastDrawing_.m, lastDrawing_.n, cursor_));
    AnnounceCursor(Image1);
    return true;
  }
  const std::optional<CellStep> step = CellStepOfKey(key);
  if (!step || lastDrawing_.m == 0) return false;
  const BoardCell before = cursor_;
  cursor_ = StepCell(cursor_, *step, lastDrawing_.m, lastDrawing_.n);
  ShowCursor();
  // A step past the board's edge is said as one, not as the same cell again.
  if (cursor_.row == before.row && cursor_.column == before.column)
    Image1->CursorText = QStringLiteral("edge, ") + Image1->CursorText;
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
  setMinimumSize(std::max(kMinimumClient.width(), rowEnd), kMinimumClient.height());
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
    tip += QLatin1Char('\n') + PlainClassWords(found);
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

void TForm1::ShowRefusal(const BoardReading& read) {
  QLineEdit* refused = nullptr;
  if (read.refusal) {
    const std::string& field = read.refusal.field;
    refused = field == "N" ? edtN : field == "M" ? edtM : Edit1;
  }
  for (QLineEdit* box : {edtN, edtM, Edit1})
    MarkRefused(box, box == refused);
  if (refused == nullptr) {
    if (!std::exchange(refusalNote_, QString()).isEmpty()) messageBar->HideNote();
    return;
  }
  std::optional<std::int32_t> shown;
  if (shownCase_) {
    shown = refused == edtN ? shownCase_->n : refused == edtM ? shownCase_->m : shownCase_->k;
  }
  // Told to a screen reader as the bar shows it, wherever the focus is; the same note again (a
  // resize) is not shown again, once the user has closed it.
  const QString note =
      RefusalNote(QString::fromStdString(read.refusal.field), refused->text(), shown);
  if (note == std::exchange(refusalNote_, note)) return;
  messageBar->ShowText(note);
}

void TForm1::RunCase(const BoardReading& read) {
  // Before the window is on screen, the design's defaults are never refused.
  if (isVisible() || read.refusal) ShowRefusal(read);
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
  }
  const bool newCase = !shownCase_ || shownCase_->m != read.input.m ||
                       shownCase_->n != read.input.n || shownCase_->k != read.input.k;
  shownCase_ = read.input;
  lblPieces->setAccessibleName(WrittenName(*shownCase_, *count));
  if (newCase) {
    // Shown again to a screen reader, which says the case just written, wherever the focus is,
    // whether the count changed or not.
    QAccessibleEvent said(lblPieces, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&said);
  }
  Image1->setAccessibleName(BoardName(*shownCase_, *count));
}

void TForm1::DrawPartition(const PieceBoard& board, std::int32_t m, std::int32_t n) {
  shownBoard_ = board;
  marked_.clear();  // Quembly's own board again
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
  MarkCells(drawing, LastBoard(), marked_);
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
  const bool barShown = messageBar != nullptr && !messageBar->isHidden();
  const int barHeight = messageBar != nullptr ? messageBar->sizeHint().height() : 0;
  const AnchoredAreas areas = AnchorAreas(size(), barHeight, barShown);
  Image1->setGeometry(areas.picture);
  if (messageBar != nullptr) messageBar->setGeometry(areas.bar);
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
  return FocusFrameAround(Image1->geometry());
}

void TForm1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The picture's focus shows as a frame in the style's highlight colour just outside it, so that
  // it covers none of the board.
  if (Image1->hasFocus()) {
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(QRectF(FocusFrame()).adjusted(1, 1, -1, -1));
    // A line of the text's colour around it, which stands out of a dark palette's window as
    // out of a light one's, where the highlight may not.
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(QRectF(FocusFrame()).adjusted(-0.5, -0.5, 0.5, 0.5));
  }
}

void TForm1::SizeReported() {
  if (size() == handledSize_) return;
  handledSize_ = size();
  application_.Guard([this] { FormResize(); });
}

}  // namespace quembly
