#pragma once
// Where the picture goes in a window, and how it is scaled there: the largest 4:3 rectangle that
// fits, centred, with black bars on the other sides.
namespace host {

enum class ScaleMode {
  kSharp,    // nearest-neighbour to whole multiples, then one linear step: crisp and even
  kNearest,  // nearest-neighbour straight to the 4:3 size
  kInteger,  // whole multiples of columns and rows, as close to 4:3 as fits
};

struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

// Graphics frames (320 wide) repeat each of their 200 rows twice, text frames have 400; with
// integer scaling every column and every row of the picture gets the same whole number of
// window pixels. A window too small for that falls back to the plain fit.
Viewport FitPicture(int window_width, int window_height, int frame_width, int frame_height,
                    ScaleMode mode);

// Sharp scaling's first step: the frame enlarged by whole factors to at least the viewport's
// size (so the linear step after it only shrinks, by less than half: every edge blends over at
// most one window pixel).
struct Prescale {
  int x = 1, y = 1;
};
Prescale SharpPrescale(const Viewport& viewport, int frame_width, int frame_height);

}  // namespace host
