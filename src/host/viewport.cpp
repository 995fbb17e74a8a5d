#include "host/viewport.h"

namespace host {
namespace {

Viewport Centred(int window_width, int window_height, int width, int height) {
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

}  // namespace

Viewport FitPicture(int window_width, int window_height, int frame_width, int frame_height,
                    bool integer_scale) {
  if (window_width <= 0 || window_height <= 0) return {};
  if (integer_scale && frame_height > 0) {
    const int rows = frame_width == 320 ? frame_height / 2 : frame_height;
    for (int k = window_height / rows; k >= 1; --k) {
      const int height = k * rows;
      const int width = (height * 4 + 1) / 3;
      if (width <= window_width) return Centred(window_width, window_height, width, height);
    }
  }
  // Compare 4:3 against the window's shape in integers.
  if (window_width * 3 >= window_height * 4) {
    const int width = (window_height * 4 + 1) / 3;
    return Centred(window_width, window_height, width, window_height);
  }
  const int height = (window_width * 3 + 2) / 4;
  return Centred(window_width, window_height, window_width, height);
}

}  // namespace host
