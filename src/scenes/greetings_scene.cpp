/*
 * Keeps a fixed set of particles in flight under a scrolling message. Each frame ages them by one
 * step, gives the expired ones a new birth point, projects and plots them, then draws the text on
 * top. The wave tables must be filled before the first frame, because births and the message
 * height read them. The particle storage is allocated at the start of the scene and released at
 * its end.
 */
#include "scenes/greetings_scene.h"

#include <cmath>
#include <numbers>

#include "vga/display.h"
#include "vga/font.h"
#include "vga/pixels.h"
#include "vga/random.h"

std::vector<GreetParticle> GreetParticles;
std::array<std::int16_t, 128> BounceTable{};
std::array<std::int16_t, 361> EllipseSin{};
std::array<std::int16_t, 361> EllipseCos{};

namespace {

constexpr std::size_t kParticleCount = 400;
constexpr int kFrames = 1180;
constexpr std::int16_t kVanishX = 32, kVanishY = 16, kDistance = 64;
constexpr std::int16_t kMessageStartX = 310;
constexpr std::int16_t kLastParticleRow = 180;

// table[i] := base + nearest(amplitude * wave(2 pi i / count)).
template <typename Wave>
void FillWaveTable(std::int16_t* table, int count, double amplitude, std::int16_t base, Wave wave) {
  for (int i = 0; i < count; ++i) {
    const double angle = 2.0 * std::numbers::pi * i / count;
    table[i] = static_cast<std::int16_t>(base + std::lround(amplitude * wave(angle)));
  }
}

std::int16_t RandomInt(std::uint16_t n) { return static_cast<std::int16_t>(Random(n)); }

void GreetingsFrame(int frame, std::int16_t message_x, int bounce) {
  ClearActivePage();
  for (GreetParticle& particle : GreetParticles) {
    // After this step z is within 1..59, so the divisor z - 64 in the projection stays within
    // -63..-5 and can't be zero.
    if (particle.z >= 59) {
      particle.z = 1;
      particle.colour = 16;
      EmitParticle(particle, frame);
    } else {
      ++particle.z;
    }
    // A particle born at z = 1 brightens its index at z = 4, 8 and so on up to 56, going from 16
    // to 30.
    if ((particle.z & 3) == 0) ++particle.colour;
    ProjectParticle(particle, particle.colour);
  }
  // The mask wraps the frame count onto the 128 entries, so the bob repeats every 128 frames.
  DrawText(ActivePage, message_x, BounceTable[bounce & 127], GreetingText);
  ShowPage(ActivePage);
  WaitRetrace();
  FlipActivePage();
}

}  // namespace

void FillSineTable(std::int16_t* table, int count, double amplitude, std::int16_t base) {
  FillWaveTable(table, count, amplitude, base, [](double a) { return std::sin(a); });
}

void FillCosineTable(std::int16_t* table, int count, double amplitude, std::int16_t base) {
  FillWaveTable(table, count, amplitude, base, [](double a) { return std::cos(a); });
}

ScreenPoint ProjectedParticle(const GreetParticle& particle) {
  // 16-bit values throughout; the division truncates toward zero.
  const auto d = static_cast<std::int16_t>(particle.z - kDistance);
  // A point with x = 32 stays at column 160 for every z, while x = 80 goes from column 208 at z =
  // 1 to 774 at z = 59, which is the outward flight.
  const auto nx = static_cast<std::int16_t>(kVanishX * particle.z - kDistance * particle.x);
  const auto ny = static_cast<std::int16_t>(kVanishY * particle.z - kDistance * particle.y);
  return {static_cast<std::int16_t>(nx / d + 160 - kVanishX),
          static_cast<std::int16_t>(ny / d + 100 - kVanishY)};
}

void ProjectParticle(const GreetParticle& particle, std::uint8_t colour) {
  const ScreenPoint p = ProjectedParticle(particle);
  if (p.x < 0 || p.x > 319 || p.y < 0 || p.y > kLastParticleRow) return;
  PutPixel(p.x, p.y, colour);
}

void EmitParticle(GreetParticle& particle, int frame) {
  if (frame < 280) {  // ellipse centred (30, 20)
    const std::uint16_t r = Random(360);
    particle.x = static_cast<std::int16_t>(30 + EllipseSin[r]);
    particle.y = static_cast<std::int16_t>(20 + EllipseCos[r]);
  } else if (frame < 550) {  // triangle, base y = 50, apex near (30, 0)
    const std::uint16_t side = Random(3);
    if (side == 0) {
      particle.y = 50;
      particle.x = static_cast<std::int16_t>(RandomInt(100) - 20);
    } else {
      // With q in 0..49, one side runs from (80, 50) to (31, 1) and the other from (-20, 50) to
      // (29, 1).
      const std::int16_t q = RandomInt(50);
      particle.y = static_cast<std::int16_t>(50 - q);
      particle.x = static_cast<std::int16_t>(side == 1 ? 80 - q : q - 20);
    }
  } else if (frame < 800) {  // square (5, -10) to (55, 40)
    // Each edge has 50 positions. The right one counts back from 40 and covers y = -9..40, the
    // left one covers -10..39.
    switch (Random(4)) {
      case 0:
        particle.y = -10;
        particle.x = static_cast<std::int16_t>(5 + RandomInt(50));
        break;
      case 1:
        particle.y = 40;
        particle.x = static_cast<std::int16_t>(5 + RandomInt(50));
        break;
      case 2:
        particle.x = 55;
        particle.y = static_cast<std::int16_t>(40 - RandomInt(50));
        break;
      default:
        particle.x = 5;
        particle.y = static_cast<std::int16_t>(-10 + RandomInt(50));
        break;
    }
  } else {  // horizontal line y = 30
    particle.x = static_cast<std::int16_t>(RandomInt(81) - 10);
    particle.y = 30;
  }
}

void GreetingsScene() {
  GreetParticles.assign(kParticleCount, GreetParticle{});
  Randomize();
  FillSineTable(BounceTable.data(), 128, 48, 75);
  FillSineTable(EllipseSin.data(), 361, 30, 0);
  FillCosineTable(EllipseCos.data(), 361, 20, 0);
  // Random ages fill the stream from the first frame and spread later rebirths out, about seven
  // per frame, instead of all 400 at once.
  for (GreetParticle& particle : GreetParticles) {
    particle.x = RandomInt(81);
    particle.y = RandomInt(41);
    particle.z = RandomInt(60);
    particle.colour = 16;
  }

  std::int16_t message_x = kMessageStartX;
  for (int frame = 1; frame <= kFrames; ++frame) {
    GreetingsFrame(frame, message_x, frame - 1);
    // The column reaches 0 at frame 311 and is -869 at the last frame, so the text is drawn from
    // left of the screen for most of the scene.
    --message_x;
  }

  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<GreetParticle>().swap(GreetParticles);
  ActivePage = 0;
  ClearActivePage();
  ShowPage(1);
  // The last picture on page 1 slides down and out.
  for (int n = 199; n >= 0; --n) {
    // Moving the start back one row per retrace brings in page 0 from above, which is why it was
    // cleared first.
    SetDisplayStart(static_cast<std::uint16_t>(n * 80));
    WaitRetrace();
  }
  ClearVideoMemory();
}
