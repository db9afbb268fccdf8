#include "app/TImage.h"

#include <QHelpEvent>
#include <QPainter>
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

void TImage::paintEvent(QPaintEvent*) {
  if (Picture.Width() == 0 || Picture.Height() == 0) return;
  const QImage image = WrapBitmap(Picture);  // the bitmap's own pixels, not copied
  QPainter painter(this);
  // On a scaled display each bitmap pixel becomes a block of screen pixels, never a blur.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(0, 0, image);
}

}  // namespace quembly
