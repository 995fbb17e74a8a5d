#pragma once
// A PNG file read back with libpng's own reader, to check what the writer wrote.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct ReadBack {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  std::vector<std::uint8_t> rgb;  // every pixel's red, green and blue, palette looked up
};

// The file as libpng's reader sees it, with no transformations.
inline std::optional<ReadBack> ReadWithLibpng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  ReadBack out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return std::nullopt;
  }
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bit_depth, &out.colour_type, &out.interlace,
               nullptr, nullptr);
  png_colorp palette = nullptr;
  int entries = 0;
  if (out.colour_type == PNG_COLOR_TYPE_PALETTE) png_get_PLTE(png, info, &palette, &entries);
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t row_bytes = png_get_rowbytes(png, info);
  for (png_uint_32 y = 0; y < out.height; ++y) {
    for (std::size_t x = 0; x < row_bytes; ++x) {
      if (palette == nullptr) {
        out.rgb.push_back(rows[y][x]);
      } else if (rows[y][x] < entries) {
        const png_color& c = palette[rows[y][x]];
        out.rgb.insert(out.rgb.end(), {c.red, c.green, c.blue});
      } else {
        out.rgb.insert(out.rgb.end(), {1, 2, 3});  // an index past the palette: never right
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return out;
}
