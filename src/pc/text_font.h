#pragma once
// The 8 x 16 font of text mode 3, drawn by this project. Bit 7 of each row byte is the
// leftmost dot.
#include <array>
#include <cstdint>

namespace pc {

using TextGlyph = std::array<std::uint8_t, 16>;

const TextGlyph& TextFontGlyph(std::uint8_t code);

}  // namespace pc
