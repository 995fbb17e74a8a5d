/*
 * Basic vector arithmetic, plus access to components by number.
 */
#include "math3d/vector3.h"

Vector3 MakeVector3(Real x, Real y, Real z) { return Vector3{x, y, z}; }

Vector3 SubVector3(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

Real LengthSquared(Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

bool SameVector(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Real& Component(Vector3& v, std::uint8_t n) {
  switch (n) {
    case 1:
      return v.x;
    case 2:
      return v.y;
    // Any number but 1 or 2 reaches z.
    default:
      return v.z;
  }
}

Real Component(const Vector3& v, std::uint8_t n) {
  // The copy lets a const vector go through the reference version above.
  Vector3 copy = v;
  return Component(copy, n);
}
