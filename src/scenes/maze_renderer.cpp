#include "scenes/maze_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pc/ports.h"
#include "vga/display.h"

MazeWorld* Maze = nullptr;

namespace {

// View window on screen: columns 28..291 (bytes 7..72), rows 9..165.
constexpr std::int64_t kWindowLeft = 28;
constexpr std::int64_t kWindowRight = 291;
constexpr std::uint16_t kWindowFirstByte = 7;
constexpr std::uint16_t kWindowBytes = 66;
constexpr int kCeilingFirstRow = 9;
constexpr int kFloorFirstRow = 87;
constexpr int kFloorEndRow = 166;
constexpr std::uint8_t kCeilingColour = 60;
constexpr std::uint8_t kFloorColour = 23;
// Wall rows y are drawn on screen row y + 1, so y 8..164 covers the window's rows.
constexpr std::int64_t kWallTop = 8;
constexpr std::int64_t kWallBottom = 164;

constexpr double kCentreX = 159.0;
constexpr std::int32_t kHorizon = 99;
constexpr double kWallHalfHeight = 40.0;  // world units above and below eye level
// A side is projected only when one of its ends lands in this column range.
constexpr std::int32_t kProjectLeft = 25;
constexpr std::int32_t kProjectRight = 288;

struct Point {
  std::int32_t x, y;
};

// Round half away from zero, saturated so a wall grazing the eye cannot overflow the spans.
std::int32_t Nearest(double value) {
  constexpr double kLimit = 1.0e9;
  return static_cast<std::int32_t>(std::llround(std::clamp(value, -kLimit, kLimit)));
}

std::size_t TrigIndex(int angle) {
  // The script keeps the angle within -40..170; wrap anything else onto the table.
  int a = ((angle + 180) % 360 + 360) % 360 - 180;
  if (a == -180 && angle > 0) a = 180;
  return static_cast<std::size_t>(a + 180);
}

}  // namespace

void BuildMazeTrig() {
  for (int a = -180; a <= 180; ++a) {
    const double radians = a * std::numbers::pi / 180.0;
    Maze->sinTable[static_cast<std::size_t>(a + 180)] = std::sin(radians);
    Maze->cosTable[static_cast<std::size_t>(a + 180)] = std::cos(radians);
  }
}

void DrawMazeBackground() {
  SetMapMask(0x0F);
  const auto page = static_cast<std::uint16_t>(ActivePage == 1 ? PageBytes : 0);
  for (int row = kCeilingFirstRow; row < kFloorEndRow; ++row) {
    const std::uint8_t colour = row < kFloorFirstRow ? kCeilingColour : kFloorColour;
    FillVideo(static_cast<std::uint16_t>(page + row * 80 + kWindowFirstByte), kWindowBytes, colour);
  }
}

void DrawWallSpan(std::int32_t x1, std::int32_t x2, std::int32_t top1, std::int32_t bottom1,
                  std::int32_t top2, int texture) {
  const MazeTexture& texels = Maze->textures[static_cast<std::size_t>(texture - 1)];
  // Wide enough that |H| * 128 and the offsets never overflow, however close the wall.
  std::int64_t w = std::int64_t{x2} - x1;
  if (w == 0) w = 1;
  const std::int64_t h = std::int64_t{top2} - top1;
  const std::int64_t slope = std::llabs(h) * 128 / w;
  const auto page = static_cast<std::uint16_t>(ActivePage * PageBytes);
  // Only the window's columns are visited; the others would draw nothing.
  const std::int64_t first = std::max<std::int64_t>(x1, kWindowLeft);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{x2} - 1, kWindowRight);
  for (std::int64_t x = first; x <= last; ++x) {
    const std::int64_t dx = x - x1;
    std::int64_t off = dx * slope / 128;
    if (h < 0) off = -off;
    const std::int64_t top = top1 + off;
    const std::int64_t bottom = bottom1 - off;
    if (bottom <= top) continue;
    const std::int64_t u = MazeTextureSize * dx / w;
    const MazeTexture::value_type* column = &texels[static_cast<std::size_t>(u * MazeTextureSize)];
    SetMapMask(static_cast<std::uint8_t>(1 << (x & 3)));
    const std::int64_t y_end = std::min(bottom - 1, kWallBottom);
    for (std::int64_t y = std::max(top, kWallTop); y <= y_end; ++y) {
      const std::int64_t v = (y - top) * MazeTextureSize / (bottom - top);
      const std::uint8_t texel = column[v];
      if (texel != 0) {
        pc::WriteVideo(static_cast<std::uint16_t>(page + 80 * (y + 1) + x / 4), texel);
      }
    }
  }
}

void DrawMazeCell(int col, int row) {
  const std::int32_t cx = col * MazeCellUnits;
  const std::int32_t cy = row * MazeCellUnits;
  constexpr std::int32_t s = MazeCellUnits;
  // Each side's ends, left to right as seen from inside the cell.
  const Point ends[4][2] = {
      {{cx, cy + s}, {cx + s, cy + s}},
      {{cx + s, cy + s}, {cx + s, cy}},
      {{cx + s, cy}, {cx, cy}},
      {{cx, cy}, {cx, cy + s}},
  };
  const std::int32_t eye_x = Maze->cameraX;
  const std::int32_t eye_y = Maze->cameraY;
  const double sin_a = Maze->sinTable[TrigIndex(Maze->cameraAngle)];
  const double cos_a = Maze->cosTable[TrigIndex(Maze->cameraAngle)];

  for (int side = 0; side < 4; ++side) {
    const int texture = Maze->map[MazeSideIndex(col, row, side)];
    if (texture < 1 || texture > 4) continue;
    const Point p1 = ends[side][0];
    const Point p2 = ends[side][1];

    // Twice the vector from the edge's middle to the cell centre: it points into the cell.
    const std::int32_t nx = 2 * (cx + s / 2) - (p1.x + p2.x);
    const std::int32_t ny = 2 * (cy + s / 2) - (p1.y + p2.y);
    const std::int32_t d1 = nx * (p1.x - eye_x) + ny * (p1.y - eye_y);
    const std::int32_t d2 = nx * (p2.x - eye_x) + ny * (p2.y - eye_y);
    if (!(d1 < 0 || d2 < 0)) continue;  // the camera is outside the edge's line

    const double x1 = p1.x - eye_x, y1 = p1.y - eye_y;
    const double x2 = p2.x - eye_x, y2 = p2.y - eye_y;
    const double rx1 = x1 * cos_a - y1 * sin_a;
    const double depth1 = x1 * sin_a + y1 * cos_a;
    const double rx2 = x2 * cos_a - y2 * sin_a;
    const double depth2 = x2 * sin_a + y2 * cos_a;
    // An end exactly in the eye's plane has no projection; such a side is left out.
    if (depth1 == 0.0 || depth2 == 0.0) continue;

    const std::int32_t sx1 = Nearest(ViewDistance / depth1 * rx1 + kCentreX);
    const std::int32_t sx2 = Nearest(ViewDistance / depth2 * rx2 + kCentreX);
    const std::int32_t h1 = Nearest(ViewDistance * kWallHalfHeight / depth1);
    const std::int32_t h2 = Nearest(ViewDistance * kWallHalfHeight / depth2);
    const bool end1_on_screen = sx1 >= kProjectLeft && sx1 <= kProjectRight;
    const bool end2_on_screen = sx2 >= kProjectLeft && sx2 <= kProjectRight;
    if (end1_on_screen || end2_on_screen) {
      DrawWallSpan(sx1, sx2, kHorizon - h1, kHorizon + h1, kHorizon - h2, texture);
    }
  }
}
