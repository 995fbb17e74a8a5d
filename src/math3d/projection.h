#pragma once
// The two perspective projections onto the picture plane z = 0.
#include <cstdint>

#include "math3d/screen_point.h"
#include "math3d/vector3.h"

// Where ProjectPoint maps the z axis; the logo moves the centre up to row 80 for good.
extern std::uint16_t ScreenCenterX;
extern std::uint16_t ScreenCenterY;

// Eye point of ProjectVector.
extern Vector3 Camera;

// Start-up position of the camera, (80, 128, 480).
void InitCamera();

struct ProjectedPoint {
  Vector3 position;
  std::int16_t sx = 0, sy = 0;
};

// Eye at (0, 0, 1000), screen centre (ScreenCenterX, ScreenCenterY). Writes sx and sy only.
// Needs p.position.z < 1000.
void ProjectPoint(ProjectedPoint& p);

// Eye at Camera, world origin at (159, 100). Needs v.z < Camera.z.
ScreenPoint ProjectVector(Vector3 v);
