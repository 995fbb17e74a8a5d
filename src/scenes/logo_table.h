#pragma once
// The opening logo: an isometric cube mark beside a square "Q" whose bottom sweeps out into
// the tail. Seven convex quadrilaterals of four consecutive points, in table units with y
// growing downward. The cube's faces sit at quads 0, 3 and 6 so that they get front colours
// 64, 67 and 70, far enough apart in the default palette to read as three faces.
#include <array>
#include <cstdint>

struct LogoTablePoint {
  std::int16_t x, y;
};

// clang-format off
inline constexpr std::array<LogoTablePoint, 28> LogoTable{{
    // 0: cube top
    {-97, -57}, {-26, -16}, {-97, 25}, {-168, -16},
    // 1: Q top bar
    {22, -57}, {162, -57}, {134, -29}, {50, -29},
    // 2: Q right bar
    {162, -57}, {162, 55}, {134, 55}, {134, -29},
    // 3: cube left face
    {-168, -16}, {-97, 25}, {-97, 107}, {-168, 66},
    // 4: Q bottom bar running out into the tail
    {50, 55}, {162, 55}, {185, 107}, {22, 83},
    // 5: Q left bar
    {22, -57}, {50, -29}, {50, 55}, {22, 83},
    // 6: cube right face
    {-97, 25}, {-26, -16}, {-26, 66}, {-97, 107},
}};
// clang-format on
