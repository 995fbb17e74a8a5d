#pragma once
// Where the picture goes in a window: the largest 4:3 rectangle that fits, centred, with black
// bars on the other sides.
namespace host {

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

// With integer scaling every source row of the frame gets the same whole number of window
// rows (the width follows the 4:3 shape); a window too small for that falls back to the plain
// fit. Graphics frames (320 wide) repeat each of their 200 rows twice, text frames have 400.
Viewport FitPicture(int window_width, int window_height, int frame_width, int frame_height,
                    bool integer_scale);

}  // namespace host
