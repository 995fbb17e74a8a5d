#pragma once
// Translucent fills: every pixel inside a convex polygon on page ActivePage has its colour
// index raised by 64 (mod 256). Overlaps add up, so drawing order does not matter.
#include <array>
#include <cstddef>

#include "math3d/screen_point.h"

// Edges point 1 -> 2 -> ... -> n -> 1. Rows are filled from left to right inclusive.
void ShadePolygon(const ScreenPoint* points, std::size_t count);
void ShadeOctagon(std::array<ScreenPoint, 8> points);
void ShadeTriangle(std::array<ScreenPoint, 3> points);
