#pragma once
// A frame sink that keeps, over all frames, the box of pixels a test counts as drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "pc/frame.h"

class BoxSink : public pc::FrameSink {
 public:
  // drawn(frame, scan_line, x): whether that pixel belongs to the object.
  using Drawn = std::function<bool(const pc::Frame&, int, int)>;
  explicit BoxSink(Drawn drawn) : drawn_(std::move(drawn)) {}

  void SubmitFrame(const pc::Frame& frame) override {
    ++frames;
    for (int line = 0; line < frame.height; ++line) {
      for (int x = 0; x < frame.width; ++x) {
        if (!drawn_(frame, line, x)) continue;
        ++drawn_pixels;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, line / 2);  // rows are scanned twice
        max_y = std::max(max_y, line / 2);
      }
    }
  }

  void ExpectWithin(int left, int right, int top, int bottom) const {
    EXPECT_GT(drawn_pixels, 0);
    EXPECT_GE(min_x, left);
    EXPECT_LE(max_x, right);
    EXPECT_GE(min_y, top);
    EXPECT_LE(max_y, bottom);
  }

  int frames = 0;
  long drawn_pixels = 0;
  int min_x = 320, max_x = -1, min_y = 200, max_y = -1;

 private:
  Drawn drawn_;
};
