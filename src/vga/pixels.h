#pragma once
// Single pixels of the unchained pages. No clipping: callers keep to 0..319 x 0..199.
#include <cstdint>

// Writes the pixel on page ActivePage; leaves the map mask at plane x % 4.
void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);
// The same on any page, whatever ActivePage says.
void PutPixelOnPage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint8_t colour);
// Reads the pixel of `page`; leaves the read map select at plane x % 4.
std::uint8_t GetPixel(std::int16_t x, std::int16_t y, std::int16_t page);
// Reads width x height pixels of `page` from (x, y) with GetPixel, column by column: pixel
// (x + u, y + v) into destination[height * u + v], which must hold width x height bytes.
void GrabColumns(std::int16_t page, std::int16_t x, std::int16_t y, int width, int height,
                 std::uint8_t* destination);
