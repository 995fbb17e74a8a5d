#pragma once
// Title screen: text scrolling up the video surface, the title picture fading in, two
// fragments sliding in, a morph into a second picture, a blocking sweep and a scroll-out.
#include <cstdint>

#include "vga/planar_image.h"

extern PlanarImage TitleLeftImage;   // 150 x 95 from the fragments picture at (6, 100)
extern PlanarImage TitleRightImage;  // 133 x 64 from it at (160, 100)

// One morph step of a pixel toward its target, both taken as signed bytes: d / 8 + 1 of the
// difference d, never past the target.
std::uint8_t MorphStep(std::uint8_t pixel, std::uint8_t target);
// 36 passes, one retrace each, moving page 0 (ActivePage 0) or page 1 (any other value)
// toward page 3; then swallows one waiting key. Leaves the read map select at plane 3.
void TitleMorph();
void TitleScene();
