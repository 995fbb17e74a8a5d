#pragma once
// Interference rings: one picture of grey rings on a 640 x 400 virtual screen (160-byte scan
// lines), shown at two nearby window positions on alternate retraces.
#include <cstdint>

// Newton's iteration from above; stops when the estimate holds or falls by exactly one, so
// it gives floor(sqrt(n)) + 1 for some n just below a square (8 -> 3, 399 -> 20).
std::uint16_t RingSqrt(std::uint32_t n);

// Window positions of animation phase p (0, 128, ..., 8064), in steps of 4 pixels (x) and 2
// rows (y) from the centred window.
struct RingWindow {
  std::int16_t x1, y1, x2, y2;
};
RingWindow RingWindowAt(std::uint16_t phase);
// CRTC start address that puts the window's corner at virtual pixel (4x + 160, 2y + 100).
std::uint16_t RingStartAddress(std::int16_t x, std::int16_t y);

void PlotVirtual(std::int16_t x, std::int16_t y, std::uint8_t colour);
void SetCrtcOffset(std::uint8_t value);
void SetCrtcStart(std::uint16_t address);
void BuildOrbitSine();
void DrawRings();
void AnimateRings();
void RingsScene();
