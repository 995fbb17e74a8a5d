#pragma once
// Everything the maze walk keeps for its duration, in one heap record: the camera, the map,
// the four wall textures and the sine and cosine of every whole degree.
#include <array>
#include <cstdint>

inline constexpr int MazeSize = 32;         // cells per row and per column
inline constexpr int MazeCellUnits = 80;    // world units per cell side
inline constexpr int MazeTextureSize = 80;  // texels per texture side

// 32 x 32 cells, row-major, 4 side bytes per cell: side s of (col, row) is byte
// 128 * row + 4 * col + s. Side values 1..4 are walls with that texture; anything else is open.
using MazeMap = std::array<std::uint8_t, MazeSize * MazeSize * 4>;
// 80 x 80 palette indices, column by column: texel (u, v) is byte 80 * u + v. 0 is transparent.
using MazeTexture = std::array<std::uint8_t, MazeTextureSize * MazeTextureSize>;
// One entry per whole degree from -180 to 180; entry a + 180 is the value for a.
using MazeTrigTable = std::array<double, 361>;

struct MazeWorld {
  std::int16_t cameraX = 0;  // world units
  std::int16_t cameraY = 0;
  MazeMap map{};
  std::int16_t cameraAngle = 0;           // whole degrees; 0 looks along +y, 90 along +x
  std::array<MazeTexture, 4> textures{};  // textures 1..4 at indices 0..3
  MazeTrigTable sinTable{};
  MazeTrigTable cosTable{};
};

// The record the renderer draws from; the maze walk points it at its own record while it runs.
extern MazeWorld* Maze;

constexpr std::size_t MazeSideIndex(int col, int row, int side) {
  return static_cast<std::size_t>(128 * row + 4 * col + side);
}
