#include <gtest/gtest.h>

#include "host/viewport.h"

TEST(HostViewport, LetterboxesToFourByThree) {
  struct Case {
    int window_w, window_h, frame_w, frame_h;
    bool integer;
    host::Viewport expected;
  };
  const Case cases[] = {
      {960, 720, 320, 400, false, {0, 0, 960, 720}},
      {1920, 1080, 320, 400, false, {240, 0, 1440, 1080}},  // bars left and right
      {800, 1000, 640, 400, false, {0, 200, 800, 600}},     // bars above and below
      {1001, 750, 320, 400, false, {0, 0, 1000, 750}},
      // Integer scaling: whole multiples of the 200 graphics rows or the 400 text rows.
      {1920, 1080, 320, 400, true, {293, 40, 1333, 1000}},
      {1920, 1080, 640, 400, true, {426, 140, 1067, 800}},
      {960, 720, 320, 400, true, {80, 60, 800, 600}},
      {960, 720, 640, 400, true, {213, 160, 533, 400}},
      {300, 150, 640, 400, true, {50, 0, 200, 150}},  // too small: the plain fit
      {0, 0, 320, 400, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const host::Viewport v =
        host::FitPicture(c.window_w, c.window_h, c.frame_w, c.frame_h, c.integer);
    EXPECT_EQ(v.x, c.expected.x) << c.window_w << "x" << c.window_h << " " << c.integer;
    EXPECT_EQ(v.y, c.expected.y) << c.window_w << "x" << c.window_h << " " << c.integer;
    EXPECT_EQ(v.width, c.expected.width) << c.window_w << "x" << c.window_h << " " << c.integer;
    EXPECT_EQ(v.height, c.expected.height) << c.window_w << "x" << c.window_h << " " << c.integer;
  }
}
