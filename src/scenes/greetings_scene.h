#pragma once
// Greeting scroller: 400 particles flying out of the screen from outlines that change with
// the frame number, under a bobbing one-line message in the bitmap font.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "math3d/screen_point.h"

struct GreetParticle {
  std::int16_t x, y;  // in the plane of birth
  std::int16_t z;     // steps since birth, 1..59
  std::uint8_t colour;
};

inline constexpr std::string_view GreetingText =
    "HI GUYS! HAVE YA ENJOINT OUR DEMO SO FAR... NO... OK, WE GONNA TRY HARDER! WATCH THIS!"
    "                          ";

extern std::vector<GreetParticle> GreetParticles;
extern std::array<std::int16_t, 128> BounceTable;  // the message's y, 27..123
extern std::array<std::int16_t, 361> EllipseSin;   // period 361; entries 0..359 are read
extern std::array<std::int16_t, 361> EllipseCos;

// table[i] := base + nearest(amplitude * sin(2 pi i / count)), i = 0..count - 1.
void FillSineTable(std::int16_t* table, int count, double amplitude, std::int16_t base);
void FillCosineTable(std::int16_t* table, int count, double amplitude, std::int16_t base);
// Screen position of a particle seen from distance 64 - z, vanishing point (32, 16).
ScreenPoint ProjectedParticle(const GreetParticle& particle);
// Plots the particle unless it falls outside 0..319 x 0..180.
void ProjectParticle(const GreetParticle& particle, std::uint8_t colour);
// A new birth point on the outline of frame f.
void EmitParticle(GreetParticle& particle, int frame);
void GreetingsScene();
