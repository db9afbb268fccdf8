#include "app/WindowPlacement.h"

#include <algorithm>

namespace quembly {
namespace {

// The picture's margins to the client area's edges (the right one is kImageRight).
constexpr int kImageLeft = 16, kImageTop = 48, kImageBottom = 9;
// The focus frame lies in the margin around the picture, 3 pixels wide; below the bar is a gap.
constexpr int kFrameGap = 3, kBarGap = 4;

}  // namespace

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

AnchoredAreas AnchorAreas(QSize client, int barHeight, bool shown) {
  const int width = client.width() - kImageLeft - kImageRight;
  const int below = shown ? barHeight + kBarGap : 0;
  return {QRect(kImageLeft, kImageTop + below, width,
                client.height() - kImageTop - kImageBottom - below),
          QRect(kImageLeft, kImageTop, width, barHeight)};
}

QRect FocusFrameAround(const QRect& picture) {
  return picture.adjusted(-kFrameGap, -kFrameGap, kFrameGap, kFrameGap);
}

}  // namespace quembly
