#pragma once
// The eighth scene: a scripted first-person walk through a textured maze, seen through a
// window in a framing picture, ending in a fade to black.
void TextureMapScene();
