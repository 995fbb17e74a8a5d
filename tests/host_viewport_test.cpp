#include <gtest/gtest.h>

#include "host/viewport.h"

using host::ScaleMode;

TEST(HostViewport, LetterboxesToFourByThree) {
  struct Case {
    int window_w, window_h, frame_w, frame_h;
    ScaleMode mode;
    host::Viewport expected;
  };
  const Case cases[] = {
      {960, 720, 320, 400, ScaleMode::kSharp, {0, 0, 960, 720}},
      {1920, 1080, 320, 400, ScaleMode::kSharp, {240, 0, 1440, 1080}},  // bars left and right
      {800, 1000, 640, 400, ScaleMode::kNearest, {0, 200, 800, 600}},   // bars above and below
      {1001, 750, 320, 400, ScaleMode::kSharp, {0, 0, 1000, 750}},
      // Integer scaling: whole multiples of the 320 columns and the 200 graphics rows (or the
      // 640 x 400 of text), the most rows that fit and the columns nearest 4:3 beside them.
      {1920, 1080, 320, 400, ScaleMode::kInteger, {320, 40, 1280, 1000}},
      {1920, 1080, 640, 400, ScaleMode::kInteger, {320, 140, 1280, 800}},
      {960, 720, 320, 400, ScaleMode::kInteger, {0, 60, 960, 600}},
      {960, 720, 640, 400, ScaleMode::kInteger, {160, 160, 640, 400}},
      {300, 150, 640, 400, ScaleMode::kInteger, {50, 0, 200, 150}},  // too small: the plain fit
      {0, 0, 320, 400, ScaleMode::kSharp, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const host::Viewport v = host::FitPicture(c.window_w, c.window_h, c.frame_w, c.frame_h, c.mode);
    const auto mode = static_cast<int>(c.mode);
    EXPECT_EQ(v.x, c.expected.x) << c.window_w << "x" << c.window_h << " " << mode;
    EXPECT_EQ(v.y, c.expected.y) << c.window_w << "x" << c.window_h << " " << mode;
    EXPECT_EQ(v.width, c.expected.width) << c.window_w << "x" << c.window_h << " " << mode;
    EXPECT_EQ(v.height, c.expected.height) << c.window_w << "x" << c.window_h << " " << mode;
  }
}

// Sharp scaling enlarges to at least the viewport by whole factors, so its linear step shrinks
// by less than half.
TEST(HostViewport, SharpScalingsWholeMultiples) {
  struct Case {
    host::Viewport viewport;
    int frame_w, frame_h, x, y;
  };
  const Case cases[] = {
      {{0, 0, 960, 720}, 320, 400, 3, 2},   {{0, 0, 1440, 1080}, 320, 400, 5, 3},
      {{0, 0, 1600, 1200}, 320, 400, 5, 3}, {{0, 0, 960, 720}, 640, 400, 2, 2},
      {{0, 0, 200, 150}, 320, 400, 1, 1},
  };
  for (const Case& c : cases) {
    const host::Prescale p = host::SharpPrescale(c.viewport, c.frame_w, c.frame_h);
    EXPECT_EQ(p.x, c.x) << c.viewport.width << "x" << c.viewport.height;
    EXPECT_EQ(p.y, c.y) << c.viewport.width << "x" << c.viewport.height;
  }
}
