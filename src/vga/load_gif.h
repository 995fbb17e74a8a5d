#pragma once
// Pictures from the archive: one GIF image (256-colour table, 8 bits per pixel, width 320,
// not interlaced) decoded straight into video memory, pixel k into plane k % 4 at byte
// videoOffset + k / 4, and its colour table into the DAC the moment it is read.
#include <cstdint>
#include <string_view>

// The one archive all the pictures come from.
inline constexpr std::string_view GraphicsArchive = "quorbel.gfx";

// On return the map mask selects plane 3 only and the file is closed. Expects write mode 0.
// A missing file or a damaged image ends the run: text mode, a message naming the file and the
// byte offset, then pc::DemoFailure with exit status 1.
void LoadGif(std::string_view fileName, std::uint32_t byteOffset, std::uint16_t videoOffset);
