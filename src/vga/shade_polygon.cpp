/*
 * Converts the outline into row spans with ScanPolygon, then adds 64 to the colour index already
 * on screen under each span pixel.
 */
#include "vga/shade_polygon.h"

#include "pc/ports.h"
#include "vga/display.h"
#include "vga/span_table.h"

void ShadePolygon(const ScreenPoint* points, std::size_t count) {
  const SpanTable spans = ScanPolygon(points, count);
  const auto page_base = static_cast<std::uint16_t>(ActivePage * PageBytes);
  ForEachSpanPixel(spans, [page_base](std::int16_t x, std::int16_t y) {
    // Plane selection and the read-modify-write belong together.
    [[maybe_unused]] const pc::InterruptGuard interrupts_off;
    const auto plane = static_cast<std::uint8_t>(x & 3);
    // The write mask takes a bit and the read select a number; both must name the same plane, or
    // the sum would come from a different pixel.
    SetMapMask(static_cast<std::uint8_t>(1 << plane));
    SetReadMap(plane);
    const auto offset =
        static_cast<std::uint16_t>(80 * y + (static_cast<std::uint16_t>(x) >> 2) + page_base);
    // The cast wraps the sum: index 200 becomes 8.
    pc::WriteVideo(offset, static_cast<std::uint8_t>(pc::ReadVideo(offset) + 64));
  });
}

void ShadeOctagon(std::array<ScreenPoint, 8> points) { ShadePolygon(points.data(), points.size()); }

void ShadeTriangle(std::array<ScreenPoint, 3> points) {
  ShadePolygon(points.data(), points.size());
}
