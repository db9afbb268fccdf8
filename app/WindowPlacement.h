// The window's geometry: where it goes on screen (the design's place and size where they fit,
// otherwise moved and, if need be, shrunk into the screen's free area: a display scaled by 2 has
// half the room), and where the picture and the message bar lie in it. Plain geometry, so that
// it is tested without a screen.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quembly {

// The form's design: the client area, and where the window's frame opens.
constexpr QSize kDesignClient(862, 466);
constexpr QPoint kDesignPlace(196, 146);
// A usual window frame, for placing the window before the window manager has framed it.
constexpr QMargins kFrameGuess(4, 30, 4, 4);
// The smallest window that still shows some of the picture; never narrower than the top row.
constexpr QSize kMinimumClient(400, 160);
// The gap between the picture and its right edge of the window, which the top row keeps too.
constexpr int kImageRight = 13;

// The window's frame position and client size: `framePos` and `client` unchanged when the frame
// (the client with `frame` around it) lies within `available`; otherwise the frame moved inside
// it, and the client shrunk until it fits, but never below `minimum`.
[[nodiscard]] QRect PlaceWindow(QPoint framePos, QSize client, QMargins frame, QRect available,
                                QSize minimum);

// Where the picture and the message bar lie in a client area of size `client`.
struct AnchoredAreas {
  QRect picture;
  QRect bar;
};

// The picture keeps the design's margins on all four sides; the bar, `barHeight` tall, lies where
// the picture's top would be, as wide as it, and while it is `shown` the picture is below it.
[[nodiscard]] AnchoredAreas AnchorAreas(QSize client, int barHeight, bool shown);

// Where the picture's focus frame is drawn: just outside `picture`, in its margin.
[[nodiscard]] QRect FocusFrameAround(const QRect& picture);

}  // namespace quembly
