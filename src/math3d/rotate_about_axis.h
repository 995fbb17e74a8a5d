#pragma once
// In-place rotation of a point about a coordinate axis by table steps of 1/1023 turn.
#include <cstdint>

#include "math3d/vector3.h"

// Axis 1, 2 or 3 (x, y, z); any other axis leaves v alone. The second component update reads
// the first one's new value and the pair is rescaled by the whole vector's length: the small
// shear and drift this leaves are part of the logo's motion.
void RotateAboutAxis(std::int16_t angle, std::uint8_t axis, Vector3& v);
