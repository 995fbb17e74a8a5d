// The landscape's height picture. Every pixel is both a height (192..255) and, through the
// table, the colour of the top of its run: the lowest heights are lakes, then beaches,
// meadows, rock and snow. The same table colours the starfield that follows.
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
  // The land by height above a run's foot.
  Ramp(t, 192, 4, {6, 14, 40}, {14, 26, 50});    // lake
  Ramp(t, 196, 2, {44, 40, 22}, {38, 36, 18});   // beach
  Ramp(t, 198, 22, {8, 26, 6}, {24, 46, 10});    // meadow
  Ramp(t, 220, 16, {30, 30, 10}, {34, 24, 14});  // heath to brown rock
  Ramp(t, 236, 12, {30, 26, 22}, {44, 42, 40});  // grey rock
  Ramp(t, 248, 8, {52, 52, 54}, {63, 63, 63});   // snow
  return t;
}

struct Peak {
  double u, v, radius, height;
};

// Mountains along the flight, most of them beside the valley it follows.
constexpr Peak kPeaks[] = {
    {20, 10, 22, 0.7},   {62, 30, 18, 0.5},    {105, 6, 24, 0.85},   {150, 34, 20, 0.6},
    {196, 14, 26, 0.95}, {246, 40, 22, 0.7},   {36, 70, 20, 0.6},    {90, 88, 26, 0.9},
    {140, 72, 16, 0.45}, {180, 96, 24, 0.8},   {232, 90, 20, 0.55},  {14, 118, 24, 0.85},
    {64, 136, 18, 0.5},  {120, 128, 22, 0.75}, {168, 150, 26, 0.9},  {222, 134, 18, 0.6},
    {258, 168, 24, 0.8}, {40, 178, 22, 0.7},   {100, 186, 20, 0.55}, {200, 192, 22, 0.7},
};

// Height 0..1: rolling meadows with lakes in the hollows, and the peaks.
double Terrain(int u, int v) {
  double h =
      0.13 + 0.09 * std::sin(u / 19.0 + 0.5) * std::cos(v / 15.0) + 0.05 * std::sin((u + v) / 27.0);
  for (const Peak& peak : kPeaks) {
    // Spurs: the radius swells and shrinks five times around the summit.
    const double du = u - peak.u, dv = (v - peak.v) * 1.2;
    const double spurs = 1.0 + 0.22 * std::sin(5.0 * std::atan2(dv, du) + peak.u);
    const double d = std::hypot(du, dv) / (peak.radius * spurs);
    if (d < 1.0) h = std::max(h, 0.13 + peak.height * (1.0 - d) * (1.0 - d) * (1.0 + d));
  }
  return std::clamp(h, 0.0, 1.0);
}

}  // namespace

Picture HeightPicture() {
  Picture picture("height");
  picture.table = HeightColours();
  for (int v = 0; v < 200; ++v)
    for (int u = 0; u < 320; ++u) {
      // Outside the columns and rows the flight samples: lake.
      if (u > 263 || v > 196) {
        picture.Set(u, v, 192);
        continue;
      }
      // 32 terraces: enough for smooth slopes, and each row repeats its neighbour's runs.
      const int level = static_cast<int>(Terrain(u, v) * 31.999);
      picture.Set(u, v, 192 + 2 * level);
    }
  return picture;
}

}  // namespace gfx
