#include "cli/ProgressLine.h"

#include <sstream>

#include <gtest/gtest.h>

namespace quembly {
namespace {

TEST(ProgressTextTest, SaysTheCountTheRateAndTheTimeLeft) {
  const struct {
    std::size_t done, total;
    double seconds, stopAfter;
    const char* text;
  } cases[] = {
      {0, 1000000, 0, 0, "0 of 1000000 cases written"},
      {120000, 1000000, 0.2, 0, "120000 of 1000000 cases written"},  // too soon for a rate
      {120000, 1000000, 3, 0, "120000 of 1000000 cases written, 40000 a second, 22 s left"},
      {7, 100, 2, 0, "7 of 100 cases written, 3.5 a second, 27 s left"},
      {1, 1000, 1, 0, "1 of 1000 cases written, 1.0 a second, 16 min 39 s left"},
      {10, 100000, 10, 0, "10 of 100000 cases written, 1.0 a second, 27 h 46 min left"},
      {100, 100, 4, 0, "100 of 100 cases written, 25 a second"},
      {1, 1, 1, 0, "1 of 1 case written, 1.0 a second"},
      {5200, 0, 8, 60, "5200 cases tried, 650 a second, at most 52 s left"},
      {5200, 0, 61, 60, "5200 cases tried, 85 a second"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const char* word = c.total == 0 ? "tried" : "written";
    EXPECT_EQ(ProgressText(c.done, c.total, c.seconds, word, c.stopAfter), c.text);
  }
}

// The line is drawn at once, then at most every tenth of a second, over what it showed before;
// it is wiped at the end, and never drawn at all where it is not to be shown.
TEST(ProgressLineTest, RedrawsInPlaceAndWipesItselfOnlyWhenShown) {
  double now = 100;
  std::ostringstream err;
  {
    ProgressLine line(err, true, 20, "written", 0, [&] { return now; });
    const auto hook = line.Hook();
    ASSERT_TRUE(hook);
    hook(5);
    now += 0.05;
    hook(10);  // too soon: not drawn
    now += 1;
    hook(20);
  }
  const std::string first = "quembly-gen: 5 of 20 cases written";
  const std::string last = "quembly-gen: 20 of 20 cases written, 19 a second";
  EXPECT_EQ(err.str(), "\r" + first + "\r" + last + "\r" + std::string(last.size(), ' ') + "\r");

  std::ostringstream quiet;
  {
    ProgressLine line(quiet, false, 20, "written", 0, [&] { return now; });
    EXPECT_FALSE(line.Hook());
    line.Update(3);
  }
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace quembly
