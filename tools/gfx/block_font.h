#pragma once
// The house lettering: a bold 7 x 7 block font. The archive's small glyphs, the big
// scroller letters and the logos are all drawn from it at different scales.
#include <array>
#include <string>

namespace gfx {

constexpr int kBlockGlyphSize = 7;

using BlockGlyph = std::array<const char*, kBlockGlyphSize>;  // '#' marks a set cell

// The glyph of a character, or nullptr when the font has none (a space draws nothing).
const BlockGlyph* FindBlockGlyph(char ch);
bool BlockGlyphCell(char ch, int col, int row);

}  // namespace gfx
