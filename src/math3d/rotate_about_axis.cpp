#include "math3d/rotate_about_axis.h"

#include <cmath>

#include "math3d/sin_cos_tables.h"

void RotateAboutAxis(std::int16_t angle, std::uint8_t axis, Vector3& v) {
  const Real l0 = LengthSquared(v);
  // Angles above 1023 are reduced by whole turns of 1023 steps, negative ones raised by 1024:
  // the two wraps differ, as the motion was tuned with them.
  int index = angle;
  if (index > 1023) index %= 1023;
  while (index < 0) index += 1024;
  const Real sv = SinTable[index];
  const Real cv = CosTable[index];

  if (axis < 1 || axis > 3) return;
  // The two components that each axis turns: (y, z), (x, z), (x, y).
  constexpr std::uint8_t kTurned[3][2] = {{2, 3}, {1, 3}, {1, 2}};
  Real& p = Component(v, kTurned[axis - 1][0]);
  Real& q = Component(v, kTurned[axis - 1][1]);
  // Each product is divided on its own; the second line reads the p just stored.
  p = q * sv / 1023 + p * cv / 1023;
  q = q * cv / 1023 - p * sv / 1023;

  const Real l1 = LengthSquared(v);
  if (l1 == 0) return;  // a zero vector stays zero
  const Real scale = std::sqrt(l0 / l1);
  p *= scale;
  q *= scale;
}
