/*
 * Selects the pixel's plane in the map mask, then writes its byte at the page's offset.
 */
#include "vga/put_pixel_on_page.h"

#include "pc/ports.h"
#include "vga/display.h"

void PutPixelOnPage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint8_t colour) {
  SetMapMask(static_cast<std::uint8_t>(1u << (x & 3)));
  pc::WriteVideo(static_cast<std::uint16_t>(page * PageBytes + 80 * y + x / 4), colour);
}
