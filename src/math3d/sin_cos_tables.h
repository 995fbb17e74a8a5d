#pragma once
// Sine and cosine in table steps: entry i describes the angle 2*pi*i/1023, scaled by 1023.
// A full turn spans 1023 entries, so entry 1023 repeats entry 0.
#include <array>
#include <cstdint>

extern std::array<std::int16_t, 1024> SinTable;
extern std::array<std::int16_t, 1024> CosTable;

// Run once at start-up; the tables are constant afterwards.
void BuildSinCosTables();
