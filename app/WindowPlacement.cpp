/*
 * Fits a window into the free area of the screen by working on its outer size, frame included, and
 * returns the frame's position with the client's size.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

namespace quembly {

QRect PlaceWindow(QPoint framePos, QSize client, QMargins frame, QRect available, QSize minimum) {
  const QSize around(frame.left() + frame.right(), frame.top() + frame.bottom());
  if (available.contains(QRect(framePos, client + around))) return QRect(framePos, client);
  const QSize fitting = client.boundedTo(available.size() - around).expandedTo(minimum);
  const QSize outer = fitting + around;
  // QRect's right() is left + width - 1, hence the + 1. The inner max keeps clamp's bounds in
  // order when the window is wider than the area.
  const int x = std::clamp(framePos.x(), available.left(),
                           std::max(available.left(), available.right() + 1 - outer.width()));
  const int y = std::clamp(framePos.y(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - outer.height()));
  return QRect(QPoint(x, y), fitting);
}

}  // namespace quembly
