/*
 * Rewrites three palette entries line by line as the screen is drawn, so flat-coloured faces show
 * moving bands.
 */
#include "scenes/cube_raster_colours.h"

#include "pc/ports.h"

std::int16_t CubeRasterValue(int line, std::int16_t phase) {
  int d = line - phase;
  // For d above 33 the result goes negative, as it does on lines above the phase.
  if (d > 15) d = 33 - d;
  return static_cast<std::int16_t>(d);
}

std::array<PaletteEntry, 3> CubeRasterEntries(std::int16_t d) {
  // Negative values wrap: -1 becomes 255, and the masks give 29, 47 and 18.
  const auto b = static_cast<std::uint8_t>(d);
  const auto r = static_cast<std::uint8_t>(b & 0x1D);
  const auto g = static_cast<std::uint8_t>(b & 0x2F);
  const auto u = static_cast<std::uint8_t>(b & 0x12);
  return {{{r, g, u}, {g, u, r}, {u, r, g}}};
}

void CubeRasterColours(std::int16_t phase) {
  [[maybe_unused]] const pc::InterruptGuard interrupts_off;
  WaitRetrace();
  for (int line = 1; line <= phase + 330; ++line) {
    const std::array<PaletteEntry, 3> entries = CubeRasterEntries(CubeRasterValue(line, phase));
    // Leaving the current blanking first makes the next wait catch a new one, so each pass takes
    // one line.
    WaitWhileBlanking();
    WaitUntilBlanking();
    for (int i = 0; i < 3; ++i) {
      SetColor(static_cast<std::uint8_t>(i + 1), entries[i].r, entries[i].g, entries[i].b);
    }
  }
  WaitUntilBlanking();
}
