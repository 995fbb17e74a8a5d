#include "host/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host/output_file.h"

namespace host {

bool WritePng(const std::string& path, const pc::Frame& frame) {
  StagedFile file;
  std::string error;
  if (!file.Open(path, error)) {
    std::fprintf(stderr, "quorbel: %s\n", error.c_str());
    return false;
  }
  // Everything with a destructor comes before setjmp: a libpng error jumps back over whatever
  // is made after it.
  std::vector<png_byte> row(static_cast<std::size_t>(frame.width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fprintf(stderr, "quorbel: %s: cannot encode PNG\n", path.c_str());
    return false;
  }
  png_init_io(png, file.stream());
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
               static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    const std::uint32_t* src = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
    for (int x = 0; x < frame.width; ++x) {
      row[3 * x] = static_cast<png_byte>(src[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(src[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(src[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (!file.Commit(error)) {
    std::fprintf(stderr, "quorbel: %s\n", error.c_str());
    return false;
  }
  return true;
}

}  // namespace host
