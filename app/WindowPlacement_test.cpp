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

// The picture keeps its margins at every size; a shown bar pushes its top down by the bar and a
// gap, and a hidden one keeps its place above without taking any of the picture.
TEST(AnchorAreasTest, ThePictureKeepsItsMarginsAndMakesRoomForAShownBar) {
  const struct {
    QSize client;
    bool shown;
    QRect picture;
  } cases[] = {
      {kDesignClient, false, {16, 48, 833, 409}},
      {kDesignClient, true, {16, 82, 833, 375}},
      {{1200, 700}, false, {16, 48, 1171, 643}},
      {kMinimumClient, true, {16, 82, 371, 69}},
  };
  for (const auto& c : cases) {
    const AnchoredAreas areas = AnchorAreas(c.client, 30, c.shown);
    EXPECT_EQ(areas.picture, c.picture) << c.client.width() << (c.shown ? " shown" : " hidden");
    EXPECT_EQ(areas.bar, QRect(16, 48, c.picture.width(), 30));
  }
  EXPECT_EQ(FocusFrameAround({16, 48, 833, 409}), QRect(13, 45, 839, 415));
}

}  // namespace
}  // namespace quembly
