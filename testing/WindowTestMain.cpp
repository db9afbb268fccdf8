// The window tests' start: Qt's offscreen platform, so they need no display, with one screen of
// 1920 by 1200 pixels (the platform's own is 800 by 800, too small for the window's design),
// and one application.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUEMBLY_TEST_SCREEN);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
