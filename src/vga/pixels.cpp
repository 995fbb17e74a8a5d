/*
 * Splits a screen x into a plane (x & 3) and a byte address shared by four neighbouring pixels.
 * The plane is selected in a VGA register first, because the video memory access that follows acts
 * on whichever plane is current.
 */
#include "vga/pixels.h"

#include "pc/ports.h"
#include "vga/display.h"

namespace {

// On page 0, x = 5, y = 2 gives byte 161, and the callers select plane 1.
std::uint16_t PixelOffset(std::int16_t page, std::int16_t x, std::int16_t y) {
  // 16-bit address arithmetic: a page of 2 or 3 still lands inside the window.
  return static_cast<std::uint16_t>(page * PageBytes + y * 80 + x / 4);
}

}  // namespace

void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  PutPixelOnPage(ActivePage, x, y, colour);
}

void PutPixelOnPage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint8_t colour) {
  SetMapMask(static_cast<std::uint8_t>(1u << (x & 3)));
  pc::WriteVideo(PixelOffset(page, x, y), colour);
}

std::uint8_t GetPixel(std::int16_t x, std::int16_t y, std::int16_t page) {
  SetReadMap(static_cast<std::uint8_t>(x & 3));
  return pc::ReadVideo(PixelOffset(page, x, y));
}

void GrabColumns(std::int16_t page, std::int16_t x, std::int16_t y, int width, int height,
                 std::uint8_t* destination) {
  for (int u = 0; u < width; ++u) {
    for (int v = 0; v < height; ++v) {
      // With height 64, u = 2 and v = 3 land at entry 131.
      destination[height * u + v] =
          GetPixel(static_cast<std::int16_t>(x + u), static_cast<std::int16_t>(y + v), page);
    }
  }
}
