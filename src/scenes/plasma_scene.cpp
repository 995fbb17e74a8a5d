#include "scenes/plasma_scene.h"

#include <cmath>
#include <numbers>

#include "pc/ports.h"
#include "scenes/plasma_palette.h"
#include "vga/display.h"

std::vector<std::int8_t> PlasmaSine;
std::uint16_t PlasmaTime = 0;

namespace {
constexpr std::size_t kPlasmaSineEntries = 65526;
}  // namespace

void BuildPlasmaSine() {
  for (std::size_t i = 0; i < kPlasmaSineEntries; ++i) {
    const long double angle =
        static_cast<long double>(i) * std::numbers::pi_v<long double> / 180.0L;
    PlasmaSine[i] = static_cast<std::int8_t>(std::trunc(std::sin(angle) * 80.0L));
  }
}

void DrawPlasmaFrame() {
  const std::uint32_t t = PlasmaTime;
  const auto page = static_cast<std::uint16_t>(ActivePage * PageBytes);
  for (std::uint32_t y = 0; y < 100; ++y) {
    const auto a = static_cast<std::uint8_t>(PlasmaSine[2 * t + y]);
    const auto b = static_cast<std::uint8_t>(PlasmaSine[2 * y + 4]);
    for (std::uint32_t x = 0; x < 160; ++x) {
      const auto v =
          static_cast<std::uint8_t>(128 + a + b + static_cast<std::uint8_t>(PlasmaSine[x + t]) +
                                    static_cast<std::uint8_t>(PlasmaSine[2 * x + y + t]));
      // Even colours only: the low bit is dropped.
      pc::WriteVideo(static_cast<std::uint16_t>(page + 160 * y + x),
                     static_cast<std::uint8_t>(v & 0xFE));
    }
  }
}

void PlasmaScene() {
  PlasmaSine.assign(kPlasmaSineEntries, 0);
  BuildPlasmaSine();
  SetPalette(PlasmaPalette);
  PlasmaTime = 1;
  SetMapMask(0x0F);
  for (int frame = 0; frame < 1000; ++frame) {
    FlipActivePage();
    DrawPlasmaFrame();
    ShowPage(ActivePage);
    WaitRetrace();
    ++PlasmaTime;
  }
  PlasmaSine.clear();
  PlasmaSine.shrink_to_fit();
  ClearVideoMemory();
  ActivePage = 0;
}
