#include "app/TImage.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPen>
#include <QToolTip>

#include "picture/BitmapImage.h"

namespace quembly {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

bool TImage::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && TipAt) {
    const QPoint at = static_cast<QHelpEvent*>(event)->pos();
    const QString tip = TipAt(at);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       tip.isEmpty() ? toolTip() : tip, this);
    return true;
  }
  return QWidget::event(event);
}

void TImage::keyPressEvent(QKeyEvent* event) {
  if (KeyPressed && KeyPressed(*event)) return;
  QWidget::keyPressEvent(event);
}

void TImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && Pressed) Pressed(event->position().toPoint());
  QWidget::mousePressEvent(event);
}

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (Picture.Width() != 0 && Picture.Height() != 0) {
    const QImage image = WrapBitmap(Picture);  // the bitmap's own pixels, not copied
    // On a scaled display each bitmap pixel becomes a block of screen pixels, never a blur.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, image);
  }
  // The window draws the focus frame around the control, clear of the board; the control shows
  // the cell cursor.
  if (hasFocus() && !Cursor.isEmpty()) {
    // Two colours, so that it shows on every piece's colour and on an empty cell alike: the
    // highlight outside, and inside it white on a dark highlight, black on a light one.
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(highlight, 2));
    painter.drawRect(QRectF(Cursor).adjusted(1, 1, -1, -1));
    if (Cursor.width() > 8 && Cursor.height() > 8) {
      painter.setPen(QPen(highlight.lightness() < 128 ? Qt::white : Qt::black, 2));
      painter.drawRect(QRectF(Cursor).adjusted(3, 3, -3, -3));
    }
  }
}

std::optional<CellStep> CellStepOfKey(const QKeyEvent& key) {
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

}  // namespace quembly
