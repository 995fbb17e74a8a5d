#pragma once
// Debug view of a picture as the screen would show it through a colour table.
#include <string>

#include "picture.h"

namespace gfx {

bool WritePicturePng(const std::string& path, const Picture& picture, const ColourTable& table);

}  // namespace gfx
