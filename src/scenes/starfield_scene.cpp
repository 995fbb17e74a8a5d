#include "scenes/starfield_scene.h"

#include <cmath>
#include <numbers>

#include "pc/ports.h"
#include "vga/display.h"
#include "vga/pixels.h"
#include "vga/random.h"

std::int16_t StarEyeX = 0, StarEyeY = 0;
std::array<std::int16_t, 360> StarPathX{}, StarPathY{};
std::vector<Star> Stars;

namespace {

constexpr std::size_t kStarCount = 512;
constexpr int kFullSpeedFrames = 800;

int Angle = 0;

void ShowAndWait() {
  [[maybe_unused]] const pc::InterruptGuard interrupts_off;
  ShowPage(ActivePage);
  WaitRetrace();
}

void StarFrame(std::int16_t speed) {
  FlipActivePage();
  ClearActivePage();
  StarEyeX = StarPathX[Angle];
  StarEyeY = StarPathY[Angle];
  MoveStars(speed);
  ShowAndWait();
  if (++Angle == 360) Angle = 0;
}

}  // namespace

std::uint8_t StarColour(std::uint8_t base, std::int16_t z) {
  return static_cast<std::uint8_t>(base - ((z - StarEyeZ) >> 5));  // arithmetic shift: floor
}

void BuildStarPaths() {
  for (int i = 0; i < 360; ++i) {
    // In double: no entry lies within 0.0009 of a rounding boundary, so every libm agrees.
    const double angle = i * std::numbers::pi / 180.0;
    StarPathX[i] = static_cast<std::int16_t>(std::lround(160.0 * std::sin(angle)));
    StarPathY[i] = static_cast<std::int16_t>(std::lround(100.0 * std::cos(angle)));
  }
}

void UpdateStar(Star& star) {
  if (star.z == StarEyeZ) star.z = StarEyeZ - 1;  // keeps the divisor below from being zero
  const std::int32_t depth = StarEyeZ - star.z;
  const std::int32_t sx = (StarEyeZ * star.x - StarEyeX * star.z) / depth + 159;
  const std::int32_t sy = (StarEyeZ * star.y - StarEyeY * star.z) / depth + 100;
  if (sx < 1 || sx > 318 || sy < 1 || sy > 198) {
    star.x = static_cast<std::int16_t>(Random(320) - 159);
    star.y = static_cast<std::int16_t>(100 - Random(200));
    star.z = static_cast<std::int16_t>(-Random(13));
    star.colour = StarColour(175, star.z);
  }
  // A respawned star is drawn at the point that failed the test: on the page if it lies
  // there, dropped if it lies outside (it can be far outside when z was near the eye).
  if (sx < 0 || sx > 319 || sy < 0 || sy > 199) return;
  PutPixel(static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy), star.colour);
}

void MoveStars(std::int16_t speed) {
  for (Star& star : Stars) {
    UpdateStar(star);
    star.z = static_cast<std::int16_t>(star.z + speed);
    star.colour = StarColour(175, star.z);
  }
}

void InitStarfield() {
  BuildStarPaths();
  Stars.assign(kStarCount, Star{});
  for (Star& star : Stars) {
    star.x = static_cast<std::int16_t>(Random(320) - 159);
    star.y = static_cast<std::int16_t>(100 - Random(200));
    star.z = static_cast<std::int16_t>(Random(300) - 13);
    star.colour = StarColour(47, star.z);
  }
  ActivePage = 0;
  ClearActivePage();
  // Slide the previous scene's picture on page 1 down and out, black coming in from the top.
  for (int n = 199; n >= 0; --n) {
    [[maybe_unused]] const pc::InterruptGuard interrupts_off;
    SetDisplayStart(static_cast<std::uint16_t>(80 * n));
    WaitRetrace();
  }
  ShowPage(ActivePage);
}

void RunStarfield() {
  Angle = 0;
  for (int frame = 0; frame < kFullSpeedFrames; ++frame) StarFrame(5);
  for (int k = 200; k >= 40; --k) StarFrame(static_cast<std::int16_t>(k / 40));
  pc::DiscardWaitingKey();
}

void EndStarfield() {
  Palette palette;
  ReadPalette(palette);
  std::vector<Star>().swap(Stars);
  FadeOut(palette);
  ClearVideoMemory();
  FadeIn(StartupPalette);
}

void StarfieldScene() {
  InitStarfield();
  RunStarfield();
  EndStarfield();
}
