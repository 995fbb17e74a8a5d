#pragma once
// A position on the 320 x 200 screen, as the projections give it, and the four corners of a
// quad in drawing order. Here so that the 3D code need not reach up into the graphics library.
#include <array>
#include <cstdint>

struct ScreenPoint {
  std::int16_t x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

using ScreenQuad = std::array<ScreenPoint, 4>;
