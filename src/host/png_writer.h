#pragma once
#include <string>

#include "pc/frame.h"

namespace host {

// Writes the frame as an 8-bit RGB PNG (the frame dumps, and the archive tool's previews).
// False, with the reason on standard error, when the file cannot be written in full.
bool WritePng(const std::string& path, const pc::Frame& frame);

}  // namespace host
