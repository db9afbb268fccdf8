// The picture control: shows its bitmap at the bitmap's own size at its top-left corner,
// neither stretched nor centred; the rest of its area shows the window's colour. While it has
// the focus it shows a cell cursor over the bitmap. Its tooltip can say what lies under the
// pointer.
#pragma once

#include <functional>
#include <optional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRect>
#include <QString>
#include <QWidget>

#include "picture/BoardCell.h"
#include "platform/Bitmap.h"

namespace quembly {

class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent = nullptr);

  // The bitmap on show; call update() after changing it.
  Bitmap Picture;
  // The cell cursor's box in the bitmap's pixels, drawn over it while the control has the
  // focus, and never part of the bitmap; none when empty.
  QRect Cursor;
  // What the cell under the cursor is, in the tooltip's words; "" while there is no board.
  QString CursorText;
  // The tooltip for a point of the picture; where it gives "", the control's own tooltip.
  std::function<QString(QPoint)> TipAt;
  // Takes a key pressed while the control has the focus; false leaves it to the control.
  std::function<bool(const QKeyEvent&)> KeyPressed;
  // Told of a press of the left button, at its point of the picture.
  std::function<void(QPoint)> Pressed;
  // What a screen reader is told of the picture besides its name, made when it is read.
  std::function<QString()> Describe;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
};

// The cell cursor's move for a key pressed on the picture: the arrows a cell, Home and End the
// row's ends (with Ctrl the board's), Page Up and Page Down the column's; none for other keys.
[[nodiscard]] std::optional<CellStep> CellStepOfKey(const QKeyEvent& key);

}  // namespace quembly
