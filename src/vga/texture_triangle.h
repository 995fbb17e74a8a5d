#pragma once
// Texture-mapped triangles: every pixel finds its texel from its own position relative to
// the triangle, in integers, with nothing stepped from pixel to pixel.
#include <array>
#include <cstdint>

#include "math3d/screen_point.h"

// 64 x 64 palette indices; entry a * 64 + b is the pixel at column x0 + a, row y0 + b of the
// source square.
using CubeTexture = std::array<std::uint8_t, 64 * 64>;

// Fills triangle A, B, C on page ActivePage. B is the origin: a pixel's texel index is
// v * 64 + u with u = 63 x its weight of A and v = 63 x its weight of C (both mirrored to
// 63 - u, 63 - v when flipped). An index outside the texture, which span edges and very thin
// triangles give, reads the nearest texel of the square (u and v clamped to 0..63).
void TextureTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, bool flipped,
                     const CubeTexture& texture);

// Corners P1..P4 in drawing order: P4 shows texel 0 (the square's top-left), P2 texel 4095.
void TextureQuad(const CubeTexture& texture, const ScreenQuad& quad);
