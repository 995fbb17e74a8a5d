#pragma once
// The opening scene: the extruded logo tumbling about all three axes for 360 frames.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "math3d/projection.h"
#include "math3d/vector3.h"

inline constexpr int kLogoPoints = 28;
inline constexpr int kLogoFaces = 42;  // 7 front, 7 back, 28 sides

struct LogoFace {
  std::uint8_t colour = 0;
  std::uint8_t count = 4;
  std::unique_ptr<std::array<ProjectedPoint, 4>> corners;
};

// Entries 0..42; entry j has colour 64 + j. Entry 42 is made with the others and never used.
using LogoFaceTable = std::vector<LogoFace>;

struct LogoPoints {
  std::array<ProjectedPoint, kLogoPoints> front;  // z = +15
  std::array<ProjectedPoint, kLogoPoints> back;   // z = -15
};

LogoPoints MakeLogoPoints();
LogoFaceTable NewLogoFaceTable();
// Projects every point and copies them into the faces' corners.
void BuildLogoFaces(LogoPoints& points, LogoFaceTable& faces);
// Face numbers in drawing order: ascending depth (sum of the corners' z), by bubble sort, so
// equal depths keep their table order.
std::array<std::uint8_t, kLogoFaces> LogoDrawOrder(const std::array<Real, kLogoFaces>& depth);
// Fills each face, farthest first, with its own colour.
void DrawLogoFaces(const LogoFaceTable& faces);

void LogoScene();
