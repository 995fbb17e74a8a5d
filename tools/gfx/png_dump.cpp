#include "png_dump.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace gfx {

bool WritePicturePng(const std::string& path, const Picture& picture, const ColourTable& table) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    std::perror(path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(picture.width) * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgb& c = table[picture.At(x, y)];
      row[static_cast<std::size_t>(3 * x)] = static_cast<png_byte>(c.r << 2 | c.r >> 4);
      row[static_cast<std::size_t>(3 * x + 1)] = static_cast<png_byte>(c.g << 2 | c.g >> 4);
      row[static_cast<std::size_t>(3 * x + 2)] = static_cast<png_byte>(c.b << 2 | c.b >> 4);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace gfx
