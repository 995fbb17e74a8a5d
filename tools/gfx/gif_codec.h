#pragma once
// GIF encoding and decoding of archive pictures through giflib.
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace gfx {

using Bytes = std::vector<std::uint8_t>;

// One complete GIF stream: 256-entry global table, one 320-wide image, not interlaced.
Bytes EncodeGif(const Picture& picture);

// Decodes with giflib into a picture (name left empty); sets error on failure.
bool DecodeGif(const Bytes& stream, Picture& picture, std::string& error);

}  // namespace gfx
