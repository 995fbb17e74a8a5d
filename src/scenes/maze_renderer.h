#pragma once
// One first-person view of the maze into the 264 x 157 window of page ActivePage: ceiling and
// floor, then the textured walls of whichever cells the caller names, back to front. There is
// no depth buffer; later cells overdraw earlier ones.
#include <cstdint>

#include "scenes/maze_world.h"

inline constexpr double ViewDistance = 280.0;  // projection distance in pixels

// Fills Maze->sinTable and Maze->cosTable.
void BuildMazeTrig();
// Ceiling (colour 60) and floor (colour 23) of the view window.
void DrawMazeBackground();
// The walls of one cell that face the camera.
void DrawMazeCell(int col, int row);
// One wall trapezoid: the top edge runs from top1 at x1 to top2 at x2, the bottom edge mirrors
// it about the horizon, and texture `texture` (1..4) is spread affinely over it.
void DrawWallSpan(std::int32_t x1, std::int32_t x2, std::int32_t top1, std::int32_t bottom1,
                  std::int32_t top2, int texture);
