#pragma once
// One-colour fill of a four-cornered convex polygon on page ActivePage.
#include <cstdint>

#include "math3d/screen_point.h"

// Corners must lie on the screen. Each row is filled from left to right - 1: the right bound,
// the topmost and bottommost rows and horizontal edges add nothing. A corner at x = 0 is
// replaced by a later point on its row (0 marks an unset span end).
// Leaves the map mask at the plane of the last span part written.
void FillQuad(const ScreenQuad& quad, std::uint8_t colour);
