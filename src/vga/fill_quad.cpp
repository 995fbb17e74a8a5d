/*
 * Fills a quadrilateral on the active page from the row bounds that ScanPolygon works out, going
 * plane by plane so that a row needs at most four map mask changes.
 */
#include "vga/fill_quad.h"

#include "pc/ports.h"
#include "vga/display.h"
#include "vga/span_table.h"

void FillQuad(const ScreenQuad& quad, std::uint8_t colour) {
  [[maybe_unused]] const pc::InterruptGuard interrupts_off;
  const SpanTable spans = ScanPolygon(quad.data(), quad.size());
  const auto page_base = static_cast<std::uint16_t>(ActivePage * PageBytes);
  for (int y = 0; y < 200; ++y) {
    const std::int16_t left = spans.Left(y);
    const int width = spans.Right(y) - left;
    if (width <= 0) continue;
    // Four runs, one per plane, each of every fourth pixel.
    for (int k = 0; k < 4; ++k) {
      const int x = left + k;
      SetMapMask(static_cast<std::uint8_t>(1 << (x & 3)));
      const auto start = static_cast<std::uint16_t>(page_base + y * 80 + (x >> 2));
      // A width of 10 splits into runs of 3, 3, 2 and 2: the first width % 4 planes get the extra
      // pixel.
      const auto count = static_cast<std::uint32_t>(width / 4 + (k < width % 4 ? 1 : 0));
      FillVideo(start, count, colour);
    }
  }
}
