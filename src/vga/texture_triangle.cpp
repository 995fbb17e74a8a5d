/*
 * Fills a triangle by scanning its outline into spans and solving, for each pixel, how much of the
 * edges B to A and B to C leads to it. Those two weights, scaled to 0..63, address the texel that
 * PutPixel writes.
 */
#include "vga/texture_triangle.h"

#include <algorithm>

#include "pc/ports.h"
#include "vga/pixels.h"
#include "vga/span_table.h"

namespace {

std::uint8_t Texel(const CubeTexture& texture, std::int64_t u, std::int64_t v) {
  // Only the combined index is tested: u = -1 with v = 5 gives 319 and is read as it stands.
  std::int64_t index = v * 64 + u;
  if (index < 0 || index > 4095) {
    index = std::clamp<std::int64_t>(v, 0, 63) * 64 + std::clamp<std::int64_t>(u, 0, 63);
  }
  return texture[static_cast<std::size_t>(index)];
}

}  // namespace

void TextureTriangle(ScreenPoint a, ScreenPoint b, ScreenPoint c, bool flipped,
                     const CubeTexture& texture) {
  const std::int32_t e1x = a.x - b.x, e1y = a.y - b.y;
  const std::int32_t e2x = c.x - b.x, e2y = c.y - b.y;
  const std::array<ScreenPoint, 3> corners = {a, b, c};
  const SpanTable spans = ScanPolygon(corners.data(), corners.size());
  // 64-bit so that no position can overflow; on the screen the values fit 32 bits.
  const std::int64_t det = std::int64_t{e1x} * e2y - std::int64_t{e1y} * e2x;
  if (det == 0) return;  // collinear: seen edge-on
  ForEachSpanPixel(spans, [&](std::int16_t x, std::int16_t y) {
    [[maybe_unused]] const pc::InterruptGuard interrupts_off;
    const std::int64_t dx = x - b.x;
    const std::int64_t dy = y - b.y;
    // Cramer's rule over the shared determinant. Scaling by 63 before dividing keeps the fraction;
    // at corner A the quotient is exactly 63, at B it is 0.
    std::int64_t u = ((dx * e2y - e2x * dy) * 63) / det;
    std::int64_t v = ((e1x * dy - dx * e1y) * 63) / det;
    if (flipped) {
      u = 63 - u;
      v = 63 - v;
    }
    PutPixel(x, y, Texel(texture, u, v));
  });
}

void TextureQuad(const CubeTexture& texture, const ScreenQuad& quad) {
  // The halves share the diagonal P1 to P3, and flipping the first makes the texture meet there:
  // both give P1 index 4032.
  TextureTriangle(quad[0], quad[1], quad[2], true, texture);
  TextureTriangle(quad[2], quad[3], quad[0], false, texture);
}
