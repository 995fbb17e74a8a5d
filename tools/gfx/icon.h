#pragma once
// The program's desktop icon, drawn from the demo's own title picture.
#include <string>

#include "pc/frame.h"
#include "picture.h"

namespace gfx {

// The icon at size x size pixels: the first letter of the title's logo on its sunset, cut
// out of the picture square as the screen shows it, and resampled by area.
pc::Frame IconImage(const Picture& title, int size);

// Draws the title picture and writes its icon of that size as a PNG.
bool WriteIcon(const std::string& path, int size);

}  // namespace gfx
