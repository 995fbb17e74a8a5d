// The landscape's height picture. Every pixel is both a height and, through the table, the
// colour of the top of its run: flat lakes in the valleys, beaches, meadows, heath, rock and
// snow on ridges that wander irregularly across the flight. The same table colours the
// starfield that follows.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pictures.h"

namespace gfx {

namespace {

// Every run starts at entry 192 on its row, so the foot of each run shows only along the
// nearest row, where nothing is drawn in front of it: the landscape's cut edge.
constexpr int kCutFace = 192;
constexpr int kWater = 197;  // lakes are flat at this height
constexpr int kTop = 255;

ColourTable HeightColours() {
  ColourTable t{};  // entry 0: the black sky and the cleared screen
  // Stars in their first frame: 54 nearest and brightest, 64 farthest.
  Ramp(t, 54, 11, {60, 62, 63}, {26, 28, 38});
  // Stars from then on: 175..176 nearest and white, 191 the farthest, still clearly lit.
  // Most stars are seen far away, so the ramp stays bright for most of its length.
  t[175] = {63, 63, 63};
  for (int i = 0; i < 16; ++i) {
    const double fall = std::pow(i / 15.0, 1.6);
    t[static_cast<std::size_t>(176 + i)] = {static_cast<int>(std::lround(63 - 33 * fall)),
                                            static_cast<int>(std::lround(63 - 31 * fall)),
                                            static_cast<int>(std::lround(63 - 19 * fall))};
  }
  // The land by height above a run's foot.
  Ramp(t, kCutFace, kWater - kCutFace, {3, 2, 1}, {10, 7, 4});  // the cut edge, dark earth
  t[kWater] = {10, 22, 46};                                     // lake
  Ramp(t, 198, 3, {44, 40, 22}, {34, 34, 14});                  // beach
  Ramp(t, 201, 22, {6, 22, 5}, {26, 46, 10});                   // meadow
  Ramp(t, 223, 13, {30, 32, 10}, {36, 26, 14});                 // heath to brown rock
  Ramp(t, 236, 12, {32, 27, 22}, {46, 44, 42});                 // grey rock
  Ramp(t, 248, 8, {52, 52, 55}, {63, 63, 63});                  // snow
  return t;
}

// Smooth noise on a lattice of pseudo-random values, -1..1.
double LatticeValue(int x, int y, unsigned seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}

double Noise(double x, double y, unsigned seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = LatticeValue(x0, y0, seed) * (1 - sx) + LatticeValue(x0 + 1, y0, seed) * sx;
  const double bottom =
      LatticeValue(x0, y0 + 1, seed) * (1 - sx) + LatticeValue(x0 + 1, y0 + 1, seed) * sx;
  return top * (1 - sy) + bottom * sy;
}

// Height 0..1. Ridged noise (sharp crests where the noise crosses zero) over a rolling base;
// each finer octave is weighted by the crest below it, so detail gathers on the ridges and
// the valleys stay smooth enough to hold lakes.
double Terrain(int u, int v) {
  const double x = u / 75.0, y = v / 30.0;
  double ridges = 0, weight = 1, amplitude = 0.6, frequency = 1;
  for (unsigned octave = 0; octave < 3; ++octave) {
    double crest = 1.0 - std::abs(Noise(x * frequency, y * frequency, 11 + octave));
    crest *= crest * weight;
    ridges += crest * amplitude;
    weight = std::clamp(crest * 1.6, 0.0, 1.0);
    amplitude *= 0.45;
    frequency *= 2.1;
  }
  const double base = 0.5 + 0.5 * Noise(x * 0.55, y * 0.55, 3);
  return std::clamp(0.75 * ridges * (0.45 + 0.75 * base) + 0.18 * base - 0.07, 0.0, 1.0);
}

}  // namespace

Picture HeightPicture() {
  Picture picture("height");
  picture.table = HeightColours();
  for (int v = 0; v < 200; ++v)
    for (int u = 0; u < 320; ++u) {
      // Outside the columns and rows the flight samples: lake.
      if (u > 263 || v > 196) {
        picture.Set(u, v, kWater);
        continue;
      }
      const int land =
          kWater - 2 + static_cast<int>(std::lround(62.0 * std::pow(Terrain(u, v) / 0.55, 1.8)));
      picture.Set(u, v, std::clamp(land, kWater, kTop));
    }
  return picture;
}

}  // namespace gfx
