#pragma once
// Pictures from the archive: one GIF image (256-colour table, 8 bits per pixel, width 320,
// not interlaced) decoded straight into video memory, pixel k into plane k % 4 at byte
// videoOffset + k / 4, and its colour table into the DAC the moment it is read.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one archive all the pictures come from.
inline constexpr std::string_view GraphicsArchive = "quorbel.gfx";

// On return the map mask selects plane 3 only and the file is closed. Expects write mode 0.
// A missing file or a damaged image ends the run: text mode, a message naming the file and the
// byte offset, then pc::DemoFailure with exit status 1.
void LoadGif(std::string_view fileName, std::uint32_t byteOffset, std::uint16_t videoOffset);

// The decoding half of LoadGif, for callers that check an image instead of showing it (the
// fuzzer, the archive tool): the same rules and the same messages, without the machine and
// without the failure screen.
struct GifImage {
  std::uint32_t plane_bytes = 0;     // (width / 4) x height
  std::vector<std::uint8_t> planes;  // 64000 bytes: plane q from q x plane_bytes on
  std::vector<std::array<std::uint8_t, 768>> colour_tables;  // 6-bit, in the order read
};
struct GifFailure {
  std::string what;                 // "the file ends inside the image data"
  std::optional<std::uint32_t> at;  // the byte of the archive to blame, if one is
};
// Decodes the image at `byteOffset` of `archive` (the whole file) into `image`; on failure,
// why, with `image` as far as it got.
std::optional<GifFailure> DecodeGif(std::span<const std::uint8_t> archive, std::uint32_t byteOffset,
                                    GifImage& image);
