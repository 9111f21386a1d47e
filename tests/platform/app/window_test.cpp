/*
 * Checks covered_edges, which measures how far the usable area falls short of a display on each
 * side, in drawable pixels.
 */
#include "platform/app/window.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(WindowCoveredEdges, TheDisplaysUnusableEdgesInDrawablePixels) {
  struct Case {
    const char* what;
    ScreenRect display, usable;
    Vec2 px_per_point;
    Insets want;
  };
  // Rectangles are x, y, width, height; insets run top, right, bottom, left. On the high density
  // display 800 - 770 leaves 30 points at the bottom, and 30 * 2 = 60 pixels. A usable area
  // starting at y 700 on a display 600 high gives a top inset held to 600.
  const Case cases[] = {
      {"all usable", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {1, 1}, {}},
      {"a taskbar at the bottom", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, {1, 1}, {0, 0, 40, 0}},
      {"a panel on top, a dock on the left", {0, 0, 1920, 1080}, {64, 28, 1856, 1052}, {1, 1},
       {28, 0, 0, 64}},
      {"a second display to the right, high density", {1920, 0, 1280, 800},
       {1920, 0, 1280, 770}, {2, 2}, {0, 0, 60, 0}},
      {"usable bounds past the display count as none", {0, 0, 800, 600}, {-10, -10, 900, 700},
       {1, 1}, {}},
      {"usable bounds off the display cover it at most", {0, 0, 800, 600}, {0, 700, 800, 100},
       {1, 1}, {600, 0, 0, 0}},
      {"a display with no area", {0, 0, 0, 0}, {0, 0, 10, 10}, {1, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Insets got = covered_edges(c.display, c.usable, c.px_per_point);
    EXPECT_EQ(got, c.want) << got.top << "," << got.right << "," << got.bottom << "," << got.left;
  }
}

}  // namespace
