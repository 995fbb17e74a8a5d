/*
 * Reduces an outline to the smallest and largest x met on each screen row, one edge at a time.
 */
#include "vga/span_table.h"

void FillWords(std::int16_t* destination, std::size_t count, std::int16_t value) {
  for (std::size_t i = 0; i < count; ++i) destination[i] = value;
}

void ScanEdge(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              SpanTable& table) {
  if (y1 == y2) return;
  const std::int32_t step = y2 > y1 ? 1 : -1;
  const std::int32_t dx = x2 - x1;
  const std::int32_t dy = y2 - y1;
  for (std::int32_t y = y1; y != y2; y += step) {
    if (y < 0 || y > 199) continue;
    // Computed afresh from the edge's start, so rounding does not build up: from (10, 0) to (20,
    // 4), row 3 gives 10 + 30 / 4 = 17.
    const auto x = static_cast<std::int16_t>(x1 + (y - y1) * dx / dy);
    std::int16_t& left = table.Left(y);
    std::int16_t& right = table.Right(y);
    if (x < left || left == 0) left = x;
    if (x > right || right == 0) right = x;
  }
}

SpanTable ScanPolygon(const ScreenPoint* points, std::size_t count) {
  SpanTable table;
  FillWords(table.words.data(), table.words.size(), 0);
  for (std::size_t i = 0; i < count; ++i) {
    const ScreenPoint& a = points[i];
    // The modulo closes the outline by joining the last point to the first.
    const ScreenPoint& b = points[(i + 1) % count];
    ScanEdge(a.x, a.y, b.x, b.y, table);
  }
  return table;
}
