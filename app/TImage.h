// The picture control: shows its bitmap at the bitmap's own size at its top-left corner,
// neither stretched nor centred; the rest of its area shows the window's colour. Its tooltip
// can say what lies under the pointer.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "platform/Bitmap.h"

namespace quembly {

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent = nullptr);

  // The bitmap on show; call update() after changing it.
  Bitmap Picture;
  // The tooltip for a point of the picture; where it gives "", the control's own tooltip.
  std::function<QString(QPoint)> TipAt;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace quembly
