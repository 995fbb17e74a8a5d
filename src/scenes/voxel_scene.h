#pragma once
#include <cstdint>

// Where the flight over the landscape is: the world column of screen byte-column 0, and the
// offset from a screen row to the picture row it samples.
struct VoxelCamera {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Draws the landscape seen from `camera` into page ActivePage (cleared by the caller), from the
// height picture in page 2.
void RenderVoxelFrame(const VoxelCamera& camera);
// One frame: flip, clear, draw, show, wait for the retrace.
void ShowVoxelFrame(const VoxelCamera& camera);
void VoxelScene();
