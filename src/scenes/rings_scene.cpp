#include "scenes/rings_scene.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "pc/ports.h"
#include "vga/display.h"

namespace {

constexpr std::uint32_t kRingDistanceEntries = 29000;
constexpr int kOrbitPeriod = 8191;        // a period of 8191 entries, not 8192
constexpr int kOrbitEntries = 32766 / 2;  // the copy of 0..4094 at 8191.. lies inside
constexpr int kRingFrames = 500;
constexpr std::uint8_t kRingColour = 8;

std::vector<std::int16_t> OrbitSine;

}  // namespace

std::uint16_t RingSqrt(std::uint32_t n) {
  std::uint32_t x = n;
  std::uint32_t previous = 0;
  for (;;) {
    const std::uint32_t next = (n / x + x) / 2;
    if (previous - next <= 1) return static_cast<std::uint16_t>(next);  // unsigned difference
    previous = next;
    x = next;
  }
}

void PlotVirtual(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  SetMapMask(static_cast<std::uint8_t>(1u << (x & 3)));
  pc::WriteVideo(static_cast<std::uint16_t>(160 * y + x / 4), colour);
}

void SetCrtcOffset(std::uint8_t value) {
  [[maybe_unused]] const pc::InterruptGuard interrupts_off;
  SetCrtcRegister(0x13, value);
}

void SetCrtcStart(std::uint16_t address) {
  // Both bytes under one guard: no tick may fall between the high and the low byte.
  [[maybe_unused]] const pc::InterruptGuard interrupts_off;
  WriteStartAddress(address);
}

void BuildOrbitSine() {
  OrbitSine.assign(kOrbitEntries, 0);
  for (int i = 0; i <= kOrbitPeriod; ++i) {
    // In double: no entry lies within 0.0001 of a rounding boundary, so every libm agrees.
    const double angle = 2.0 * i * std::numbers::pi / kOrbitPeriod;
    OrbitSine[i] = static_cast<std::int16_t>(std::lround(std::sin(angle) * 30.0));
  }
  // Indices past one period continue the sine.
  for (int i = 0; i <= 4094; ++i) OrbitSine[kOrbitPeriod + i] = OrbitSine[i];
}

RingWindow RingWindowAt(std::uint16_t phase) {
  const int p = phase;
  // 16-bit products, high part dropped, then an unsigned division.
  const int i1 = static_cast<std::uint16_t>((p + 400) * 137) / 100 & 8191;
  const int i2 = static_cast<std::uint16_t>((p + 1500) * 257) / 100 & 8191;
  RingWindow w{};
  w.x1 = static_cast<std::int16_t>((OrbitSine[i1] + OrbitSine[p]) * 2 / 3);
  w.y1 = static_cast<std::int16_t>((OrbitSine[i2] + OrbitSine[p + 2048]) * 4 / 5);
  w.x2 = static_cast<std::int16_t>(OrbitSine[p + 200] / 15 + w.x1);
  w.y2 = static_cast<std::int16_t>(OrbitSine[p + 1548] / 12 + w.y1);
  return w;
}

std::uint16_t RingStartAddress(std::int16_t x, std::int16_t y) {
  return static_cast<std::uint16_t>((2 * y + 100) * 160 + x + 40);
}

void DrawRings() {
  std::vector<std::uint16_t> ring_distance(kRingDistanceEntries + 1);
  for (std::uint32_t k = 1; k <= kRingDistanceEntries; ++k) ring_distance[k] = RingSqrt(k);
  BuildOrbitSine();

  for (std::int16_t i = 0; i < 320; ++i) {
    for (std::int16_t j = 0; j < 200; ++j) {
      const std::uint32_t k = static_cast<std::uint32_t>(i * i + j * j) / 5;
      const std::uint16_t d = k == 0 ? 0 : ring_distance[k];
      if (d % 20 >= 10) continue;
      // The four mirror images about the point between columns 319/320 and rows 199/200.
      PlotVirtual(static_cast<std::int16_t>(319 - i), static_cast<std::int16_t>(199 - j),
                  kRingColour);
      PlotVirtual(static_cast<std::int16_t>(320 + i), static_cast<std::int16_t>(199 - j),
                  kRingColour);
      PlotVirtual(static_cast<std::int16_t>(319 - i), static_cast<std::int16_t>(200 + j),
                  kRingColour);
      PlotVirtual(static_cast<std::int16_t>(320 + i), static_cast<std::int16_t>(200 + j),
                  kRingColour);
    }
  }
}

void AnimateRings() {
  SetColorInRetrace(kRingColour, 21, 21, 21);
  std::uint16_t phase = 0;
  for (int frame = 1; frame <= kRingFrames; ++frame) {
    const RingWindow w = RingWindowAt(phase);
    WaitRetrace();
    SetCrtcStart(RingStartAddress(w.x1, w.y1));
    WaitRetrace();
    SetCrtcStart(RingStartAddress(w.x2, w.y2));
    phase = static_cast<std::uint16_t>((phase + 128) & 8191);
  }
}

void RingsScene() {
  InitUnchainedMode();
  SetCrtcOffset(80);  // 160-byte scan lines: a 640 x 400 virtual screen
  SetColorInRetrace(kRingColour, 0, 0, 0);
  DrawRings();
  AnimateRings();
  OrbitSine.clear();
  OrbitSine.shrink_to_fit();
  InitUnchainedMode();  // back to 80-byte lines, memory cleared, default palette
}
