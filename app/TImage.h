// The picture control: shows its bitmap at the bitmap's own size at its top-left corner,
// neither stretched nor centred; the rest of its area shows the window's colour.
#pragma once

#include <QWidget>

#include "platform/Bitmap.h"

namespace quembly {

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent = nullptr);

  // The bitmap on show; call update() after changing it.
  Bitmap Picture;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quembly
