#pragma once
// The scripted walk through the maze: 19 steps, 963 frames. Each frame moves Maze's camera
// and then calls `frame`.
using MazeFrameRoutine = void (*)();

inline constexpr int MazeWalkFrames = 963;

void WalkMaze(MazeFrameRoutine frame);
