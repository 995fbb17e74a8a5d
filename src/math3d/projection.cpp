/*
 * Turns 3D points into 16-bit screen positions by two perspective formulas. Both round the
 * quotient to 32 bits, add the centre in unsigned arithmetic, where wrapping is defined, and keep
 * the low 16 bits. Camera starts at zero, so InitCamera must run before ProjectVector is used.
 */
#include "math3d/projection.h"

#include <cmath>
#include <limits>

std::uint16_t ScreenCenterX = 159;
std::uint16_t ScreenCenterY = 99;
Vector3 Camera{};

namespace {

// Round to nearest, halves to even, as a 32-bit integer. A point at or behind the eye gives
// an infinite or meaningless quotient; it saturates instead of overflowing.
std::int32_t RoundToInt32(Real value) {
  // Zero divided by zero gives NaN, which would pass both range tests below and make the cast
  // undefined.
  if (std::isnan(value)) return 0;
  const Real r = std::nearbyint(value);
  if (r >= static_cast<Real>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (r <= static_cast<Real>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(r);
}

// Low 16 bits, two's complement.
std::int16_t Low16(std::int32_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

}  // namespace

void InitCamera() { Camera = MakeVector3(80, 128, 480); }

void ProjectPoint(ProjectedPoint& p) {
  const Real d = 1000 - p.position.z;
  // For x = 100 and z = 500 this is 100000 / 500 = 200, column 359 with the centre at 159.
  const std::int32_t x = RoundToInt32(1000 * p.position.x / d);
  const std::int32_t y = RoundToInt32(1000 * p.position.y / d);
  p.sx = Low16(static_cast<std::int32_t>(static_cast<std::uint32_t>(ScreenCenterX) +
                                         static_cast<std::uint32_t>(x)));
  p.sy = Low16(static_cast<std::int32_t>(static_cast<std::uint32_t>(ScreenCenterY) -
                                         static_cast<std::uint32_t>(y)));
}

ScreenPoint ProjectVector(Vector3 v) {
  const Real d = Camera.z - v.z;
  // Points at z = 0 keep their size: (10, 20, 0) lands on (169, 80).
  const std::int32_t x = RoundToInt32((Camera.z * v.x - Camera.x * v.z) / d);
  const std::int32_t y = RoundToInt32((Camera.z * v.y - Camera.y * v.z) / d);
  return ScreenPoint{Low16(static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + 159u)),
                     Low16(static_cast<std::int32_t>(100u - static_cast<std::uint32_t>(y)))};
}
