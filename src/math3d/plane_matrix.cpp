/*
 * Applies 2D maps to two chosen components of a vector; chained turns build on each other, so
 * order matters.
 */
#include "math3d/plane_matrix.h"

#include <cmath>

PlaneMatrix RotationMatrix(Real t) {
  // A quarter turn takes (1, 0) to (0, 1).
  return PlaneMatrix{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 0, 0};
}

void TransformInPlane(PlaneMatrix m, Vector3 v, Vector3& r, std::uint8_t u, std::uint8_t w) {
  r = v;
  Component(r, u) = m.a * Component(v, u) + m.c * Component(v, w) + m.e;
  Component(r, w) = m.b * Component(v, u) + m.d * Component(v, w) + m.f;
}

void ApplyPlaneTurns(Vector3& v, std::initializer_list<PlaneTurn> turns) {
  for (const PlaneTurn& t : turns) TransformInPlane(t.m, v, v, t.u, t.w);
}
