#include "scenes/maze_walk.h"

#include <cstdint>

#include "scenes/maze_world.h"

namespace {

// Angle := scale * q for q from `from` to `to`, both included, one frame each.
void Turn(MazeFrameRoutine frame, int from, int to, int scale) {
  const int step = from <= to ? 1 : -1;
  for (int q = from;; q += step) {
    Maze->cameraAngle = static_cast<std::int16_t>(scale * q);
    frame();
    if (q == to) break;
  }
}

// Never stand on a cell boundary line: the walls there would be edge-on.
void StepOffBoundary(std::int16_t& coordinate) {
  if (coordinate % MazeCellUnits == 0) ++coordinate;
}

// `frames` frames of moving by (dx, dy); y is checked against the boundaries before x.
void Walk(MazeFrameRoutine frame, int frames, int dx, int dy) {
  for (int i = 0; i < frames; ++i) {
    Maze->cameraY = static_cast<std::int16_t>(Maze->cameraY + dy);
    Maze->cameraX = static_cast<std::int16_t>(Maze->cameraX + dx);
    if (dy != 0) StepOffBoundary(Maze->cameraY);
    if (dx != 0) StepOffBoundary(Maze->cameraX);
    frame();
  }
}

}  // namespace

void WalkMaze(MazeFrameRoutine frame) {
  // Look left and right.
  Turn(frame, 0, 20, -2);
  Turn(frame, 20, 0, -2);
  Turn(frame, 0, 20, 2);
  Turn(frame, 20, 0, 2);
  Walk(frame, 80, 0, 6);
  Turn(frame, 0, 30, 2);
  Walk(frame, 80, 6, 3);
  Turn(frame, 30, 0, 2);
  // Down the long corridor, with a spurt near its end.
  for (int q = 1; q <= 129; ++q) {
    Maze->cameraY = static_cast<std::int16_t>(Maze->cameraY + 6);
    if (q > 105 && q < 118) Maze->cameraY = static_cast<std::int16_t>(Maze->cameraY + 9);
    StepOffBoundary(Maze->cameraY);
    frame();
  }
  Turn(frame, 0, 45, 2);
  Walk(frame, 130, 6, 0);
  // Look around.
  Turn(frame, 45, 85, 2);
  Turn(frame, 84, 45, 2);
  Turn(frame, 90, 60, 1);
  Walk(frame, 70, 6, 3);
  Turn(frame, 30, 0, 2);
  Turn(frame, 1, 20, -2);
  Turn(frame, 20, 0, -2);
  Walk(frame, 98, 0, 6);
}
