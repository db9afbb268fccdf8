/*
 * Runs PlaceWindow on one design placement against screens that leave it alone, move it, shrink it
 * or hold it at the minimum.
 */
#include "app/WindowPlacement.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(PlaceWindowTest, TheDesignWhereItFitsElseMovedAndShrunk) {
  const QPoint design(196, 146);
  const QSize client(862, 466);
  // The frame adds 8 by 34, making 870 by 500 outside. On 960 by 585 that leaves 960 - 870 = 90
  // and 585 - 500 = 85 as the furthest position.
  const QMargins frame(4, 30, 4, 4);
  const QSize minimum(400, 160);
  const struct {
    const char* screen;
    QRect available;
    QRect placed;
  } cases[] = {
      {"1920 by 1200 at scale 1", {0, 0, 1920, 1170}, {196, 146, 862, 466}},
      {"1920 by 1200 at scale 2", {0, 0, 960, 585}, {90, 85, 862, 466}},
      {"1366 by 768 at scale 2", {0, 0, 683, 369}, {0, 0, 675, 335}},
      {"a panel on the left", {200, 0, 1720, 1200}, {200, 146, 862, 466}},
      // The client would fit, its frame not: moved by the frame's width.
      {"room for the client but not its frame", {0, 0, 1062, 646}, {192, 146, 862, 466}},
      {"smaller than the minimum", {0, 0, 300, 100}, {0, 0, 400, 160}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceWindow(design, client, frame, c.available, minimum), c.placed) << c.screen;
  }
}

}  // namespace
}  // namespace quembly
