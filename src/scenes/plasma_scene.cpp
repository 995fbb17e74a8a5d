#include "scenes/plasma_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "pc/ports.h"
#include "scenes/plasma_palette.h"
#include "vga/display.h"

std::vector<std::int8_t> PlasmaSine;
std::uint16_t PlasmaTime = 0;

namespace {

constexpr std::size_t kPlasmaSineEntries = 65526;

// At 30°, 150°, 210° and 330° the product is exactly ±40, and the rounding of the angle decides
// whether truncation gives 40 or 39. The demo has always shown 39 at these entries of the part
// of the table the scene reads (below 2100) and 40 at the others; later entries take 40.
constexpr std::array<std::uint16_t, 12> kThirtyNineAt = {210, 390,  510,  690,  870,  930,
                                                         1230, 1410, 1590, 1650, 1770, 1950};
static_assert(kThirtyNineAt.back() < 2100);

// The sine is taken in double on the angle reduced to one turn, and the whole-number products
// are set outright, so the table is the same on every platform (long double is not).
std::int8_t PlasmaSineEntry(std::size_t i) {
  const int degrees = static_cast<int>(i % 360);
  switch (degrees) {
    case 0:
    case 180:
      return 0;
    case 90:
      return 80;
    case 270:
      return -80;
    case 30:
    case 150:
    case 210:
    case 330: {
      const bool thirty_nine =
          std::find(kThirtyNineAt.begin(), kThirtyNineAt.end(), i) != kThirtyNineAt.end();
      const int magnitude = thirty_nine ? 39 : 40;
      return static_cast<std::int8_t>(degrees < 180 ? magnitude : -magnitude);
    }
    default:
      return static_cast<std::int8_t>(
          std::trunc(std::sin(degrees * std::numbers::pi / 180.0) * 80.0));
  }
}

}  // namespace

void BuildPlasmaSine() {
  for (std::size_t i = 0; i < kPlasmaSineEntries; ++i) PlasmaSine[i] = PlasmaSineEntry(i);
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
