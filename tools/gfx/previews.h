#pragma once
// Rough views of pictures as their scenes use them, for the --png debug output.
#include "picture.h"

namespace gfx {

// One landscape frame drawn from the height picture the way the flight draws it, with the
// camera's column and row offsets.
Picture LandscapeView(const Picture& height, int camera_x, int camera_y);

// The backdrop with three nested triangles of glass over it (+64, +128, +192).
Picture GlassView(const Picture& background);

// A full-screen picture with the two title fragments slid into their resting places.
Picture WithFragments(const Picture& background, const Picture& fragments);

// One pass of the title's morph: every pixel steps toward the target's, as signed bytes.
void MorphPass(Picture& view, const Picture& target);

}  // namespace gfx
