#pragma once
#include <string>

#include "pc/frame.h"

namespace host {

// Writes the frame as a PNG with its exact colours (the frame dumps, and the archive tool's
// previews): 8-bit palette when it has at most 256 colours, 8-bit RGB when it has more.
// False, with the reason on standard error, when the file cannot be written in full.
bool WritePng(const std::string& path, const pc::Frame& frame);

}  // namespace host
