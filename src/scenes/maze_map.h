#pragma once
// The maze the walk goes through, copied into the walk's record at its start.
#include "scenes/maze_world.h"

extern const MazeMap MazeMapTable;
