#include "app/TImage.h"

#include <QPainter>

#include "app/BitmapImage.h"

namespace quembly {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::paintEvent(QPaintEvent*) {
  if (Picture.Width() == 0 || Picture.Height() == 0) return;
  const QImage image = WrapBitmap(Picture);  // the bitmap's own pixels, not copied
  QPainter painter(this);
  // On a scaled display each bitmap pixel becomes a block of screen pixels, never a blur.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(0, 0, image);
}

}  // namespace quembly
