#pragma once
#include <string>

#include "pc/frame.h"

namespace host {

// Writes the frame as an 8-bit RGB PNG. Returns false (with errno-style detail on stderr)
// when the file cannot be written.
bool WritePng(const std::string& path, const pc::Frame& frame);

}  // namespace host
