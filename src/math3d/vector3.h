#pragma once
// Reals and vectors of all 3D code. x grows to the right, y upward, z toward the viewer.
#include <cstdint>

using Real = double;

struct Vector3 {
  Real x = 0, y = 0, z = 0;
};

Vector3 MakeVector3(Real x, Real y, Real z);
Vector3 SubVector3(Vector3 a, Vector3 b);
Real LengthSquared(Vector3 v);
// Exact comparison, component by component: the cube scenes compare copies of one vertex.
bool SameVector(Vector3 a, Vector3 b);

// Component by number: 1 is x, 2 is y, 3 is z. Only 1..3 are valid.
Real& Component(Vector3& v, std::uint8_t n);
Real Component(const Vector3& v, std::uint8_t n);
