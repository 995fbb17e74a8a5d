#include "host/png_writer.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/output_file.h"

namespace host {
namespace {

// Settings measured on the demo's own frames (one in sixty of a whole run): with no filter a
// palette frame at zlib level 5 takes about 1.1 ms, within a tenth of level 6's size at four
// fifths of its time; RGB frames are rare (only raster colour changes make them), and level 3
// keeps them near a millisecond.
constexpr int kPaletteLevel = 5;
constexpr int kRgbLevel = 3;

// The frame's colours in order of first appearance, and each pixel as an index into them.
// False when there are more than 256.
bool IndexColours(const pc::Frame& frame, std::vector<png_color>& palette,
                  std::vector<png_byte>& indices) {
  constexpr std::size_t kSlots = 1024;  // open addressing, never more than a quarter full
  std::array<std::uint32_t, kSlots> colours;
  std::array<std::int16_t, kSlots> index;
  index.fill(-1);
  palette.clear();
  indices.resize(frame.pixels.size());
  const std::size_t width = static_cast<std::size_t>(frame.width);
  std::uint32_t previous = 0;
  png_byte previous_index = 0;
  bool have_previous = false;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    // Graphics frames scan each row twice: a row like the one above takes its indices.
    if (i % width == 0 && i >= width &&
        std::equal(&frame.pixels[i], &frame.pixels[i] + width, &frame.pixels[i - width])) {
      std::copy(&indices[i - width], &indices[i], &indices[i]);
      i += width - 1;
      continue;
    }
    const std::uint32_t colour = frame.pixels[i] & 0xFFFFFF;
    if (have_previous && colour == previous) {  // runs are the rule
      indices[i] = previous_index;
      continue;
    }
    std::size_t slot = (colour * 2654435761u) >> 22;
    while (index[slot] >= 0 && colours[slot] != colour) slot = (slot + 1) % kSlots;
    if (index[slot] < 0) {
      if (palette.size() == 256) return false;
      colours[slot] = colour;
      index[slot] = static_cast<std::int16_t>(palette.size());
      palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                         static_cast<png_byte>(colour)});
    }
    previous = colour;
    previous_index = static_cast<png_byte>(index[slot]);
    have_previous = true;
    indices[i] = previous_index;
  }
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const pc::Frame& frame) {
  StagedFile file;
  std::string error;
  if (!file.Open(path, error)) {
    std::fprintf(stderr, "quorbel: %s\n", error.c_str());
    return false;
  }
  // Everything with a destructor comes before setjmp: a libpng error jumps back over whatever
  // is made after it.
  std::vector<png_color> palette;
  std::vector<png_byte> data;
  const bool indexed = IndexColours(frame, palette, data);
  if (!indexed) {
    data.resize(frame.pixels.size() * 3);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      data[3 * i] = static_cast<png_byte>(frame.pixels[i] >> 16);
      data[3 * i + 1] = static_cast<png_byte>(frame.pixels[i] >> 8);
      data[3 * i + 2] = static_cast<png_byte>(frame.pixels[i]);
    }
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    const int write_error = errno;  // libpng gives up on the first failed write
    png_destroy_write_struct(&png, &info);
    if (std::ferror(file.stream())) {
      std::fprintf(stderr, "quorbel: cannot write %s: %s\n", path.c_str(),
                   std::strerror(write_error));
    } else {
      std::fprintf(stderr, "quorbel: %s: cannot encode PNG\n", path.c_str());
    }
    return false;
  }
  png_init_io(png, file.stream());
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8,
               indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, indexed ? kPaletteLevel : kRgbLevel);
  png_write_info(png, info);
  const std::size_t row_bytes = static_cast<std::size_t>(frame.width) * (indexed ? 1 : 3);
  for (int y = 0; y < frame.height; ++y) png_write_row(png, &data[y * row_bytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!file.Commit(error)) {
    std::fprintf(stderr, "quorbel: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace host
