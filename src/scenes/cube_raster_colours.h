#pragma once
// The rotating cube's moving colour bands: DAC entries 1..3 rewritten on every scan line.
#include <array>
#include <cstdint>

#include "vga/display.h"

// Band value of raster line `line` for `phase`: rises to 15, then folds back (16 -> 17).
std::int16_t CubeRasterValue(int line, std::int16_t phase);
// Entries 1, 2, 3 for value d: the low byte of d through three masks, rotated per entry.
std::array<PaletteEntry, 3> CubeRasterEntries(std::int16_t d);

// Waits for the vertical retrace, then writes entries 1..3 in the blanking after each scan
// line, lines 1 .. phase + 330; the colours of line n show from scan line n on.
void CubeRasterColours(std::int16_t phase);
