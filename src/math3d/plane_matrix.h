#pragma once
// A 2D affine map applied to two components of a vector: the mesh scenes' rotations.
#include <cstdint>
#include <initializer_list>

#include "math3d/vector3.h"

// (u, w) -> (a*u + c*w + e, b*u + d*w + f).
struct PlaneMatrix {
  Real a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// Rotation by t radians from the first component toward the second:
// (cos t, sin t, -sin t, cos t, 0, 0).
PlaneMatrix RotationMatrix(Real t);

// r := v with components u and w (numbers 1..3) transformed together; both lines read the
// copy v, so r may be the caller's v. With u = w the second line overwrites the first.
void TransformInPlane(PlaneMatrix m, Vector3 v, Vector3& r, std::uint8_t u, std::uint8_t w);

// One step of a scene's rotation pattern: m on components (u, w).
struct PlaneTurn {
  PlaneMatrix m;
  std::uint8_t u, w;
};

// The steps in order, each in place on v.
void ApplyPlaneTurns(Vector3& v, std::initializer_list<PlaneTurn> turns);
