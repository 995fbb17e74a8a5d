#pragma once
// Scan conversion of convex polygons into one left/right pair per screen row. The value 0
// means unset: a left or right of 0 takes the next value offered, whatever it is, so a point
// at x = 0 does not survive a later point on the same row.
#include <array>
#include <cstddef>
#include <cstdint>

#include "math3d/screen_point.h"

struct SpanTable {
  std::array<std::int16_t, 400> words{};  // left, right of row 0, then of row 1, ...

  std::int16_t& Left(int y) { return words[static_cast<std::size_t>(2 * y)]; }
  std::int16_t& Right(int y) { return words[static_cast<std::size_t>(2 * y + 1)]; }
  std::int16_t Left(int y) const { return words[static_cast<std::size_t>(2 * y)]; }
  std::int16_t Right(int y) const { return words[static_cast<std::size_t>(2 * y + 1)]; }
};

void FillWords(std::int16_t* destination, std::size_t count, std::int16_t value);

// Enters the edge's rows y1 .. y2 (y2 itself excluded) into the table; a horizontal edge adds
// nothing. x is interpolated with a 32-bit product and a division truncating toward zero.
// Rows outside 0..199 have no entry and are skipped.
void ScanEdge(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, SpanTable& table);

// A table cleared with FillWords, then the closed outline 1 -> 2 -> ... -> count -> 1 scanned
// edge by edge in that order.
SpanTable ScanPolygon(const ScreenPoint* points, std::size_t count);

// Calls pixel(x, y) for every x = left .. right inclusive of every row, top to bottom; a row
// is empty when right is 0 or left > right (compared as unsigned 16-bit values).
template <typename PixelFn>
void ForEachSpanPixel(const SpanTable& table, PixelFn pixel) {
  for (int y = 0; y < 200; ++y) {
    const auto left = static_cast<std::uint16_t>(table.Left(y));
    const auto right = static_cast<std::uint16_t>(table.Right(y));
    if (right == 0 || left > right) continue;
    for (std::uint32_t x = left; x <= right; ++x) {
      pixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }
  }
}
