#pragma once
// One pixel of any page, whatever ActivePage says. No clipping; leaves the map mask at plane x % 4.
#include <cstdint>

void PutPixelOnPage(std::int16_t page, std::int16_t x, std::int16_t y, std::uint8_t colour);
