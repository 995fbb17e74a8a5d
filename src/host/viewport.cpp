/*
 * Works out, from sizes alone and with no state kept, the centred rectangle a frame fills in the
 * window and the whole factors that enlarge a frame to cover such a rectangle.
 */
#include "host/viewport.h"

#include <cmath>

namespace host {
namespace {

Viewport Centred(int window_width, int window_height, int width, int height) {
  return {(window_width - width) / 2, (window_height - height) / 2, width, height};
}

int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

Viewport FitPicture(int window_width, int window_height, int frame_width, int frame_height,
                    ScaleMode mode) {
  if (window_width <= 0 || window_height <= 0) return {};
  if (mode == ScaleMode::kInteger && frame_height > 0 && frame_width > 0) {
    const int rows = frame_width == 320 ? frame_height / 2 : frame_height;
    const int columns = frame_width;
    // The most rows that fit, then the number of columns closest to 4:3 beside them.
    const int ky = window_height / rows;
    const int widest = window_width / columns;
    if (ky >= 1 && widest >= 1) {
      // In a 960 x 720 window a 320 x 400 frame gets ky 3 and wanted 2.5. Closeness is by ratio,
      // so 3 (1.2 times) beats 2 (1.25 times): 960 x 600.
      const double wanted = ky * rows * 4.0 / 3.0 / columns;
      int best = 1;
      for (int kx = 1; kx <= widest; ++kx) {
        if (std::abs(std::log(kx / wanted)) < std::abs(std::log(best / wanted))) best = kx;
      }
      return Centred(window_width, window_height, best * columns, ky * rows);
    }
  }
  // Compare 4:3 against the window's shape in integers.
  if (window_width * 3 >= window_height * 4) {
    // The + 1 rounds to the nearest pixel: a height of 500 gives 667, not 666.
    const int width = (window_height * 4 + 1) / 3;
    return Centred(window_width, window_height, width, window_height);
  }
  const int height = (window_width * 3 + 2) / 4;
  return Centred(window_width, window_height, window_width, height);
}

Prescale SharpPrescale(const Viewport& viewport, int frame_width, int frame_height) {
  if (frame_width <= 0 || frame_height <= 0) return {};
  Prescale p{CeilDiv(viewport.width, frame_width), CeilDiv(viewport.height, frame_height)};
  // An empty viewport divides to 0, which must not become a factor.
  if (p.x < 1) p.x = 1;
  if (p.y < 1) p.y = 1;
  return p;
}

}  // namespace host
