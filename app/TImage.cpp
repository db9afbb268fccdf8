#include "app/TImage.h"

#include <QImage>
#include <QPainter>

namespace quembly {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent*) {
  if (Picture.Width() == 0 || Picture.Height() == 0) return;
  // Wraps the bitmap's own pixels; nothing is copied.
  const QImage image(reinterpret_cast<const uchar*>(Picture.Bits()), Picture.Width(),
                     Picture.Height(), Picture.Width() * qsizetype{4}, QImage::Format_RGB32);
  QPainter painter(this);
  // On a scaled display each bitmap pixel becomes a block of screen pixels, never a blur.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(0, 0, image);
}

}  // namespace quembly
