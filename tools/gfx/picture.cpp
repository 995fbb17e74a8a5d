/*
 * Shapes are drawn into indexed pixels by way of Set, which drops whatever falls outside the
 * picture, and Ramp fills colour tables through Mix. Scatter keeps no state between calls, so a
 * seed gives the same points each time.
 */
#include "picture.h"

#include <algorithm>

namespace gfx {

Picture::Picture(std::string picture_name, int picture_height)
    : name(std::move(picture_name)),
      height(picture_height),
      pixels(static_cast<std::size_t>(kPictureWidth * picture_height), 0) {}

void Picture::Set(int x, int y, int colour) {
  if (Inside(x, y))
    pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour);
}

void Picture::Fill(int x, int y, int w, int h, int colour) {
  for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
    for (int col = std::max(x, 0); col < std::min(x + w, width); ++col) Set(col, row, colour);
}

void Picture::FillDisc(int cx, int cy, int radius, int colour) {
  // Rows beyond radius / 1.2 fail the test: radius 10 reaches 8 rows up and down but 10 columns
  // sideways.
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (InRoundDisc(dx, dy, radius)) Set(cx + dx, cy + dy, colour);
}

std::vector<Point> Scatter(int count, int w, int h, unsigned seed) {
  std::vector<Point> points;
  std::uint32_t state = seed;
  auto next = [&state](int n) {
    state = state * 1664525u + 1013904223u;
    // The high half is used because the low bits of such a generator repeat after short cycles; n
    // must be above 0.
    return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
  };
  for (int i = 0; i < count; ++i) {
    const int x = next(w);
    points.push_back({x, next(h)});
  }
  return points;
}

Rgb Mix(Rgb a, Rgb b, int t, int n) {
  auto lerp = [t, n](int p, int q) { return p + ((q - p) * t + n / 2) / n; };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b)};
}

void Ramp(ColourTable& table, int first, int count, Rgb a, Rgb b) {
  // A single entry takes a, since Mix would divide by count - 1 = 0.
  for (int i = 0; i < count; ++i) table[first + i] = count == 1 ? a : Mix(a, b, i, count - 1);
}

int Luma(Rgb c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

}  // namespace gfx
