#pragma once
// The 10 x 10 bitmap font, cut once out of the font picture into planar images that stay
// loaded for the rest of the run.
#include <array>
#include <cstdint>
#include <string_view>

#include "vga/planar_image.h"

// One glyph per character code; codes without a glyph stay empty and draw nothing.
extern std::array<PlanarImage, 256> FontGlyphs;

// The font picture into page 3 and its colour table into the DAC, then CutFontGlyphs.
// Leaves write mode 1 selected (the last GrabImageFast).
void LoadFont();
// Fills the 49 glyphs from the font picture on page 3.
void CutFontGlyphs();
void DrawGlyph(std::int16_t page, std::int16_t x, std::int16_t y, char ch);
// Character i (from 1) lands at x + 10 i: the first one 10 pixels right of x. Spaces are
// skipped but keep their place.
void DrawText(std::int16_t page, std::int16_t x, std::int16_t y, std::string_view text);
