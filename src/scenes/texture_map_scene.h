#pragma once
// The eighth scene: a scripted first-person walk through a textured maze, seen through a
// window in a framing picture, ending in a fade to black.
void TextureMapScene();

// Texel (u, v) of each wall texture := pixel (x0 + u, y0 + v) of page 2, into Maze.
void CutMazeTextures();
