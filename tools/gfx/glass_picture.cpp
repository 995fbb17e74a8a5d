// The glass pyramid's backdrop: a desert at sunset, the sun sinking behind two stone
// pyramids. Its pixels use entries 0..63 only; each further quarter of the table repeats
// them through deeper and deeper glass (+64, +128, +192).
#include <algorithm>
#include <cstdlib>

#include "pictures.h"

namespace gfx {

namespace {

constexpr int kHorizon = 132;

ColourTable GlassColours() {
  ColourTable t{};
  Ramp(t, 0, 16, {2, 0, 10}, {44, 12, 28});    // dusk sky, top to horizon
  Ramp(t, 16, 12, {63, 58, 20}, {63, 20, 8});  // the sun, top to bottom
  Ramp(t, 28, 4, {40, 26, 14}, {54, 38, 20});  // lit stone faces
  Ramp(t, 32, 4, {14, 8, 10}, {24, 14, 14});   // shaded stone faces
  Ramp(t, 36, 12, {50, 30, 12}, {24, 10, 8});  // sand, horizon to foreground
  Ramp(t, 48, 16, {20, 12, 4}, {63, 60, 40});  // dune crests
  // Glass is a clear, light cyan: one layer pulls a colour 40 % toward it, so the desert
  // still shows through, and each further layer another 20 %.
  const Rgb glass{16, 56, 63};
  for (int depth = 1; depth < 4; ++depth)
    for (int i = 0; i < 64; ++i)
      t[static_cast<std::size_t>(64 * depth + i)] =
          Mix(t[static_cast<std::size_t>(i)], glass, 2 + depth * 2, 10);
  return t;
}

// Seen from the front: the left face in light, the right face in shade, split at the apex.
// Every seventh row is a darker joint between courses of stone.
void DrawPyramid(Picture& picture, int apex_x, int apex_y, int half_base, int lit, int shaded) {
  const int height = kHorizon - apex_y;
  for (int y = apex_y; y < kHorizon; ++y) {
    const int half = (y - apex_y) * half_base / height;
    const int shade = (y - apex_y) % 7 == 6 ? 0 : 1 + (y - apex_y) * 3 / height;
    picture.Fill(apex_x - half, y, half, 1, lit + shade);
    picture.Fill(apex_x, y, half + 1, 1, shaded + shade);
  }
}

}  // namespace

Picture GlassBackgroundPicture() {
  Picture picture("glass");
  picture.table = GlassColours();
  // Sky in 16 bands of 8 rows.
  for (int y = 0; y < kHorizon; ++y)
    picture.Fill(0, y, 320, 1, std::min(15, y / 8 - 1 < 0 ? 0 : y / 8 - 1));
  int twinkle = 0;
  for (const Point& star : Scatter(40, 320, 56, 5)) picture.Set(star.x, star.y, 16 + twinkle++ % 3);
  // The sun, in bands of six rows, cut by widening slits toward the horizon.
  const int sun_x = 160, sun_y = 100, radius = 60;
  const int sun_top = sun_y - static_cast<int>(radius / kPixelAspect);
  for (int y = sun_top; y < kHorizon; ++y) {
    const int slit = y - (sun_y - 10);
    if (slit > 0 && slit % 10 >= 10 - (slit / 10 + 1)) continue;
    for (int x = sun_x - radius; x <= sun_x + radius; ++x)
      if (InRoundDisc(x - sun_x, y - sun_y, radius))
        picture.Set(x, y, 16 + std::min(11, (y - sun_top) * 12 / (kHorizon - sun_top)));
  }
  DrawPyramid(picture, 232, 62, 84, 28, 32);
  DrawPyramid(picture, 70, 88, 58, 28, 32);
  // Sand widening toward the viewer, with a bright crest line on each band.
  for (int y = kHorizon, band = 0; y < 200; ++band) {
    const int rows = 3 + band * 2;
    picture.Fill(0, y, 320, rows, 36 + std::min(band, 11));
    picture.Fill(0, y, 320, 1, 52 - std::min(band, 4));
    y += rows;
  }
  return picture;
}

}  // namespace gfx
