// The textured cube's six faces, 64 x 64 squares in the top two rows of the picture, on
// black (entry 0). Each face is a bevelled tile with one emblem, two of them the demo's own
// motifs: the ringed planet of the title and the setting sun of the desert. The tiles are
// stored turned so that each reads upright on the cube (see TileTurn).
#include <algorithm>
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

// A ringed planet: a banded globe, lit from the upper left, inside a tilted ring that passes
// in front of it below and behind it above.
void DrawPlanet(Picture& picture, int x0, int y0, int ramp) {
  auto on_ring = [](double dx, double dy) {
    const double tilt = 0.35, across = dx * std::cos(tilt) + dy * std::sin(tilt),
                 up = (dy * std::cos(tilt) - dx * std::sin(tilt)) * 3.2;
    const double r = std::hypot(across, up);
    return r > 22 && r < 28 ? (up > 0 ? 1 : -1) : 0;  // 1: the near half, -1: the far half
  };
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double dx = x - 31.5, dy = y - 31.5, r = std::hypot(dx, dy);
      const int ring = on_ring(dx, dy);
      if (ring == 1 || (ring == -1 && r > 15)) {
        picture.Set(x0 + x, y0 + y, ramp + (ring == 1 ? 29 : 21));
      } else if (r <= 15) {
        const int band = static_cast<int>(dy + 40) / 5 % 2 == 0 ? 0 : -4;
        const int light = 26 - static_cast<int>(std::hypot(dx + 6, dy + 6)) / 2;
        picture.Set(x0 + x, y0 + y, ramp + std::max(3, light + band));
      }
    }
}

// A sun setting into the sea, cut by slits that widen toward the horizon, over two bands of
// water.
void DrawSunset(Picture& picture, int x0, int y0, int ramp) {
  for (int y = 8; y < 56; ++y)
    for (int x = 6; x < 58; ++x) {
      const double dx = x - 31.5, dy = y - 38.0;
      if (y >= 40) {
        if ((y - 40) % 5 < 2 && std::abs(dx) < 24 - (y - 40))
          picture.Set(x0 + x, y0 + y, ramp + 22);
        continue;
      }
      const int slit = y - 24;
      if (slit > 0 && slit % 5 >= 4 - slit / 5) continue;
      if (std::hypot(dx, dy) < 26) picture.Set(x0 + x, y0 + y, ramp + 31 - (y - 12) / 4);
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

// Which pixel of the upright tile goes to stored texel (a, b). The cube shows a stored square
// with its top edge along the face's corners 4 -> 1 and its left edge along 4 -> 3, and its
// tumble keeps each face in much the same pose while it is in view: the back face is mostly
// seen with the right face above it, which shows a stored square upside down; the side faces
// show it turned a quarter turn clockwise; the top face (+y) turned the other way; the bottom
// face (-y) mirrored across its diagonal, as its corners run the other way round.
struct TexelSource {
  int x, y;
};
using TileTurn = TexelSource (*)(int a, int b);
TexelSource QuarterTurnBack(int a, int b) { return {63 - b, a}; }
TexelSource QuarterTurn(int a, int b) { return {b, 63 - a}; }
TexelSource HalfTurn(int a, int b) { return {63 - a, 63 - b}; }
TexelSource Mirrored(int a, int b) { return {b, a}; }

}  // namespace

Picture CubeTexturePicture() {
  // The tiles drawn as they should be seen, then stored turned for their faces.
  Picture upright("cube_upright");
  const struct {
    int x, y, ramp;
    void (*emblem)(Picture&, int, int, int);
    TileTurn stored_from;
  } faces[6] = {{0, 0, kGold, DrawPlanet, HalfTurn},            // back
                {64, 0, kIce, DrawRings, QuarterTurnBack},      // front
                {192, 0, kRed, DrawSunset, Mirrored},           // bottom
                {128, 0, kGreen, DrawGem, QuarterTurn},         // top
                {0, 64, kSteel, DrawBrace, QuarterTurnBack},    // right
                {64, 64, kViolet, DrawStar, QuarterTurnBack}};  // left
  Picture picture("cube");
  picture.table = CubeColours();
  for (const auto& face : faces) {
    DrawTile(upright, face.x, face.y, face.ramp);
    face.emblem(upright, face.x, face.y, face.ramp);
    for (int b = 0; b < 64; ++b)
      for (int a = 0; a < 64; ++a) {
        const auto [x, y] = face.stored_from(a, b);
        picture.Set(face.x + a, face.y + b, upright.At(face.x + x, face.y + y));
      }
  }
  return picture;
}

}  // namespace gfx
