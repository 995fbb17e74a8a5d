#include "math3d/sin_cos_tables.h"

#include <cmath>
#include <numbers>

#include "math3d/vector3.h"

std::array<std::int16_t, 1024> SinTable{};
std::array<std::int16_t, 1024> CosTable{};

void BuildSinCosTables() {
  for (int i = 0; i < 1024; ++i) {
    // i * pi * 2 / 1023 in this order, so the table matches the one the motion was tuned on.
    const Real a = i * std::numbers::pi * 2 / 1023;
    // nearbyint rounds halves to even under the default rounding mode.
    SinTable[i] = static_cast<std::int16_t>(std::nearbyint(std::sin(a) * 1023));
    CosTable[i] = static_cast<std::int16_t>(std::nearbyint(std::cos(a) * 1023));
  }
}
