// The textured cube's six faces, 64 x 64 squares in the top two rows of the picture, on
// black (entry 0). Each face is a bevelled tile with one emblem; the emblems are symmetric,
// so a face reads the same whichever way round the cube maps it.
#include <cmath>
#include <cstdlib>

#include "pictures.h"

namespace gfx {

namespace {

// Six ramps of 32 colours, dark to light; entry 0 stays black.
enum Ramp32 { kGold = 1, kIce = 32, kRed = 64, kGreen = 96, kSteel = 128, kViolet = 160 };

ColourTable CubeColours() {
  ColourTable t{};
  Ramp(t, kGold, 31, {6, 3, 0}, {63, 56, 26});
  Ramp(t, kIce, 32, {0, 4, 12}, {44, 58, 63});
  Ramp(t, kRed, 32, {10, 0, 2}, {63, 34, 24});
  Ramp(t, kGreen, 32, {0, 8, 2}, {40, 63, 30});
  Ramp(t, kSteel, 32, {4, 4, 6}, {62, 62, 63});
  Ramp(t, kViolet, 32, {8, 0, 12}, {60, 36, 63});
  return t;
}

// The tile: a four-pixel rim lit from the top left around a flat face.
void DrawTile(Picture& picture, int x0, int y0, int ramp) {
  picture.Fill(x0, y0, 64, 64, ramp + 10);
  for (int i = 0; i < 4; ++i) {
    picture.Fill(x0 + i, y0 + i, 64 - 2 * i, 1, ramp + 28 - i);
    picture.Fill(x0 + i, y0 + i, 1, 64 - 2 * i, ramp + 24 - i);
    picture.Fill(x0 + i, y0 + 63 - i, 64 - 2 * i, 1, ramp + 2 + i);
    picture.Fill(x0 + 63 - i, y0 + i, 1, 64 - 2 * i, ramp + 4 + i);
  }
}

// A round yellow face: lit disc, dark outline, two eyes and a smile.
void DrawSmiley(Picture& picture, int x0, int y0, int ramp) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double dx = x - 31.5, dy = y - 31.5, r = std::hypot(dx, dy);
      if (r > 24) continue;
      int colour = r > 22.5 ? ramp + 4 : ramp + (std::hypot(dx + 8, dy + 8) < 12 ? 30 : 25);
      if (std::hypot(std::abs(dx) - 8, dy + 7) < 3.5) colour = ramp + 3;  // eyes
      const double smile = std::hypot(dx, dy + 2);
      if (dy > 4 && smile > 13 && smile < 16.5) colour = ramp + 3;
      picture.Set(x0 + x, y0 + y, colour);
    }
}

// A heart from its implicit curve, lighter toward the upper left.
void DrawHeart(Picture& picture, int x0, int y0, int ramp) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double u = (x - 31.5) / 18.0, v = -(y - 29.0) / 18.0;
      const double a = u * u + v * v - 1.0;
      if (a * a * a - u * u * v * v * v > 0) continue;
      const double light = std::hypot(u + 0.45, v - 0.45);
      picture.Set(x0 + x, y0 + y,
                  ramp + (light < 0.3   ? 31
                          : light < 0.8 ? 27
                          : light < 1.3 ? 23
                                        : 19));
    }
}

// A cut gem: a rhombus of four facets, each flat and lit from its own side.
void DrawGem(Picture& picture, int x0, int y0, int ramp) {
  for (int y = 8; y < 56; ++y)
    for (int x = 8; x < 56; ++x) {
      const int dx = x - 32, dy = y - 32;
      if (std::abs(dx) + std::abs(dy) > 23) continue;
      int colour = dx < 0 ? (dy < 0 ? 30 : 18) : (dy < 0 ? 24 : 8);
      if (std::abs(dx) + std::abs(dy) < 9) colour = 27;  // the table facet
      picture.Set(x0 + x, y0 + y, ramp + colour);
    }
}

// Concentric rings, lit on their upper left halves.
void DrawRings(Picture& picture, int x0, int y0, int ramp) {
  for (int y = 5; y < 59; ++y)
    for (int x = 5; x < 59; ++x) {
      const double dx = x - 31.5, dy = y - 31.5, r = std::sqrt(dx * dx + dy * dy);
      if (r > 25) continue;
      const int ring = static_cast<int>(r) / 5;
      const bool lit = dx + dy < 0;
      picture.Set(x0 + x, y0 + y, ramp + (ring % 2 == 0 ? 26 : 14) + (lit ? 3 : -3));
    }
}

// A five-pointed star, each point's two halves lit differently.
void DrawStar(Picture& picture, int x0, int y0, int ramp) {
  const double pi = 3.14159265358979, outer = 27.0, inner = 11.0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double dx = x - 31.5, dy = y - 34.0;
      const double r = std::hypot(dx, dy);
      // Angle from the nearest point's tip, folded to one side: 0..36 degrees.
      double a = std::fmod(std::atan2(dx, -dy) + 2 * pi, 2 * pi / 5);
      const bool right_half = a < pi / 5;
      if (!right_half) a = 2 * pi / 5 - a;
      // The edge runs straight from the tip (outer, 0) to the notch (inner, 36 degrees).
      const double tx = 0, ty = outer, nx = inner * std::sin(pi / 5), ny = inner * std::cos(pi / 5);
      const double px = r * std::sin(a), py = r * std::cos(a);
      if ((nx - tx) * (py - ty) - (ny - ty) * (px - tx) > 0) continue;
      picture.Set(x0 + x, y0 + y, ramp + (right_half ? 18 : 29));
    }
}

// A riveted steel plate with an X brace.
void DrawBrace(Picture& picture, int x0, int y0, int ramp) {
  for (int i = 6; i < 58; ++i)
    for (int w = -3; w <= 3; ++w) {
      picture.Set(x0 + i + w, y0 + i, ramp + (w < 0 ? 26 : 18));
      picture.Set(x0 + 63 - i + w, y0 + i, ramp + (w < 0 ? 22 : 16));
    }
  for (int cx : {9, 54})
    for (int cy : {9, 54}) {
      picture.FillDisc(x0 + cx, y0 + cy, 2, ramp + 20);
      picture.Set(x0 + cx - 1, y0 + cy - 1, ramp + 31);
    }
}

}  // namespace

Picture CubeTexturePicture() {
  Picture picture("cube");
  picture.table = CubeColours();
  const struct {
    int x, y, ramp;
  } faces[6] = {{0, 0, kGold},    {64, 0, kIce},   {192, 0, kRed},
                {128, 0, kGreen}, {0, 64, kSteel}, {64, 64, kViolet}};
  for (const auto& face : faces) DrawTile(picture, face.x, face.y, face.ramp);
  DrawSmiley(picture, 0, 0, kGold);
  DrawRings(picture, 64, 0, kIce);
  DrawHeart(picture, 192, 0, kRed);
  DrawGem(picture, 128, 0, kGreen);
  DrawBrace(picture, 0, 64, kSteel);
  DrawStar(picture, 64, 64, kViolet);
  return picture;
}

}  // namespace gfx
