// The landscape's height picture. Every pixel is both a height (192..255) and, through the
// table, the colour of the top of its run; the table also colours the starfield that follows.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace gfx {

namespace {

ColourTable HeightColours() {
  ColourTable t{};  // entry 0: the black sky and the cleared screen
  // Stars in their first frame: 54 nearest and brightest, 64 farthest.
  Ramp(t, 54, 11, {56, 60, 63}, {14, 16, 24});
  // Stars from then on: 175..176 nearest and white, fading to 191 far away.
  t[175] = {63, 63, 63};
  Ramp(t, 176, 16, {63, 63, 63}, {12, 13, 20});
  // The land by height above a run's foot: valley green, olive, brown rock, grey, snow.
  Ramp(t, 192, 16, {4, 14, 4}, {12, 32, 8});
  Ramp(t, 208, 16, {14, 32, 8}, {34, 28, 12});
  Ramp(t, 224, 16, {34, 26, 14}, {36, 34, 32});
  Ramp(t, 240, 16, {40, 40, 40}, {63, 63, 63});
  return t;
}

// Rolling hills about 50 pixels across with a few taller ridges, 0..1.
double Terrain(int u, int v) {
  const double x = u, y = v;
  double h = 0.5;
  h += 0.22 * std::sin(x / 17.0) * std::cos(y / 13.0);
  h += 0.16 * std::sin((x + y) / 23.0 + 1.3);
  h += 0.12 * std::cos((x - 2.0 * y) / 31.0);
  return std::clamp(h, 0.0, 1.0);
}

}  // namespace

Picture HeightPicture() {
  Picture picture("height");
  picture.table = HeightColours();
  for (int v = 0; v < 200; ++v)
    for (int u = 0; u < 320; ++u) {
      // Outside the columns and rows the flight samples, plain valley floor.
      if (u > 263 || v > 196) {
        picture.Set(u, v, 192);
        continue;
      }
      const int level = static_cast<int>(Terrain(u, v) * 31.999);  // 32 terraces
      picture.Set(u, v, 192 + level * 2);
    }
  return picture;
}

}  // namespace gfx
