// The first window on any display: shrunk to the usable area with its shape kept, centred there with
// room for the window manager's frame, and never grown.
#include <gtest/gtest.h>

#include "platform/backend/desktop/WindowFit.h"

using namespace plat;

TEST(WindowFitTest, TheWindowFitsTheUsableAreaWithItsShape) {
  const struct {
    const char* what;
    int width, height;
    ScreenRect usable;
    ScreenRect expected;
  } cases[] = {
      // 720 - 32 - 8 = 680 high; 540 * 680 / 960 = 382.5, rounded down.
      {"landscape 1280x720", 540, 960, {0, 0, 1280, 720}, {449, 32, 382, 680}},
      {"portrait 1080x1920: as asked, centred", 540, 960, {0, 0, 1080, 1920}, {270, 492, 540, 960}},
      {"a laptop with a panel on top", 540, 960, {0, 27, 1366, 741}, {486, 59, 394, 701}},
      {"a second display to the right", 540, 960, {1920, 0, 1920, 1080}, {2610, 72, 540, 960}},
      {"a remembered landscape size", 1600, 900, {0, 0, 1280, 720}, {36, 32, 1208, 680}},
      {"a remembered size wider than the display", 1600, 400, {0, 0, 1280, 720}, {8, 214, 1264, 316}},
      {"tiny 320x240", 540, 960, {0, 0, 320, 240}, {104, 32, 112, 200}},
      {"smaller than the frame itself", 540, 960, {0, 0, 30, 20}, {9, 0, 11, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ScreenRect r = FitWindow(c.width, c.height, c.usable);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
    // Inside the usable area, never larger than asked, the shape kept to a pixel.
    EXPECT_GE(r.x, c.usable.x);
    EXPECT_GE(r.y, c.usable.y);
    EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
    EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
    EXPECT_LE(r.width, c.width);
    EXPECT_LE(r.height, c.height);
    EXPECT_NEAR(static_cast<double>(r.width) * c.height / c.width, r.height, 1.0);
  }
}
