#pragma once
// GIF encoding and decoding of archive pictures through giflib, and a walk over the stored
// bytes that checks the narrow subset the demo's own loader reads.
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

// The stored facts the loader relies on: table size, width 320, height at most 200, no
// interlace, 8-bit codes, a stream that opens with a clear code, keeps every code within the
// table, never builds a string longer than the loader's 641-entry stack and ends with the end
// code after exactly width x height pixels. Returns an empty string when all hold.
std::string CheckLoaderSubset(const Bytes& stream);

}  // namespace gfx
