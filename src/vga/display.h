#pragma once
// The unchained 320 x 200 x 256 mode: four pages, page flips on the retrace, and the DAC.
// Pixel (x, y) of page p is byte p * 16000 + y * 80 + x / 4 of plane x % 4.
#include <array>
#include <cstdint>

inline constexpr std::uint16_t PageBytes = 16000;

// The page being drawn into. Scenes flip it between 0 and 1.
extern std::int16_t ActivePage;

struct PaletteEntry {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const PaletteEntry&) const = default;
};
// 256 entries of 6-bit red, green, blue in DAC order.
using Palette = std::array<PaletteEntry, 256>;

// The DAC right after the switch to the unchained mode; read by the shell at start-up, faded
// back in by the starfield.
extern Palette StartupPalette;

// Graphics-library start-up state (ActivePage := 0).
void InitDisplayLibrary();
// ActivePage := 1 - ActivePage: drawing moves to the other page of the pair 0 and 1.
void FlipActivePage();

void InitUnchainedMode();
void SelectAllPlanes();
void ResetWriteMode();
// Clears page 1 when ActivePage is 1 and page 0 for any other value, 2 and 3 included.
void ClearActivePage();
// SelectAllPlanes, then zeroes window offsets 0..65534: every page of every plane, all but the
// window's last byte (a 16-bit count stops one short of 65536).
void ClearVideoMemory();
void ShowPage(std::int16_t page);
void SetDisplayStart(std::uint16_t offset);
void CopyPage(std::int16_t source, std::int16_t dest);
void WaitRetrace();

void SetColor(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void SetColorInRetrace(std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void SetPalette(Palette pal);
void ReadPalette(Palette& pal);
void FadeIn(Palette pal);
void FadeOut(Palette pal);
void LoadDacBlock(const std::uint8_t* buffer);  // 768 bytes of 6-bit components

// Register helpers shared by the library and the scenes that program the adapter directly.
void SetMapMask(std::uint8_t mask);
void SetReadMap(std::uint8_t plane);
void SetGraphicsMode(std::uint8_t mode);
void SetCrtcRegister(std::uint8_t index, std::uint8_t value);
// CRTC start address, high byte then low byte; unlike SetDisplayStart, no BIOS record.
void WriteStartAddress(std::uint16_t offset);
// Input status 1, bit 0: the first returns once the beam draws, the second once a horizontal
// or vertical blanking interval is under way.
void WaitWhileBlanking();
void WaitUntilBlanking();
// Fills `count` bytes of the window from `offset` in the enabled planes (write mode 0).
void FillVideo(std::uint16_t offset, std::uint32_t count, std::uint8_t value);
