// Where the window goes on screen: the design's place and size where they fit, otherwise moved
// and, if need be, shrunk into the screen's free area (a display scaled by 2 has half the
// room). Plain geometry, so that it is tested without a screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quembly {

// The window's frame position and client size: `framePos` and `client` unchanged when the frame
// (the client with `frame` around it) lies within `available`; otherwise the frame moved inside
// it, and the client shrunk until it fits, but never below `minimum`.
[[nodiscard]] QRect PlaceWindow(QPoint framePos, QSize client, QMargins frame, QRect available,
                                QSize minimum);

}  // namespace quembly
