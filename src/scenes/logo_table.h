#pragma once
// The opening logo: a bold "Q", a mitred frame of six heavy bars with its tail breaking out
// through the lower right corner. Seven convex quadrilaterals of four consecutive points, in table
// units with y growing downward, the three bars left of x = 0 and the three right of it with
// the tail. No two quads touch: a small gap runs along every mitre, across x = 0 and beside
// the tail, so no side face lies in the plane of another and the depth order never hangs on
// rounding. The tail comes first and takes front colour 64, the strongest red of the range;
// the bars follow round the frame from the top left through orange and yellow to green.
#include <array>
#include <cstdint>

struct LogoTablePoint {
  std::int16_t x, y;
};

// clang-format off
inline constexpr std::array<LogoTablePoint, 28> LogoTable{{
    // 0: the tail, from inside the ring out past its lower right corner
    {67, 0}, {173, 72}, {151, 104}, {45, 32},
    // 1: top bar, left half
    {-144, -57}, {-4, -57}, {-4, -15}, {-86, -15},
    // 2: top bar, right half
    {4, -57}, {134, -57}, {76, -15}, {4, -15},
    // 3: right bar, cut short above the tail
    {82, -9}, {140, -51}, {140, 41}, {82, 1},
    // 4: bottom bar, right half, cut short before the tail
    {4, 46}, {57, 46}, {119, 88}, {4, 88},
    // 5: bottom bar, left half
    {-86, 46}, {-4, 46}, {-4, 88}, {-144, 88},
    // 6: left bar
    {-150, -51}, {-92, -9}, {-92, 40}, {-150, 82},
}};
// clang-format on
