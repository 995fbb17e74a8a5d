#include "host/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/temp_dir.h"

TEST(PngWriter, AFullDiskIsAFailure) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  pc::Frame frame;
  frame.width = 320;
  frame.height = 400;
  frame.pixels.assign(320 * 400, 0x204080);
  testing::internal::CaptureStderr();
  // The whole file fits in the stdio buffer, so the failure shows only when it is closed.
  EXPECT_FALSE(host::WritePng("/dev/full", frame));
  testing::internal::GetCapturedStderr();
}

namespace {

struct ReadBack {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0, interlace = 0;
  std::vector<std::uint8_t> rgb;  // rows, as stored
};

// The file as libpng's reader sees it, with no transformations.
std::optional<ReadBack> ReadWithLibpng(const std::string& path) {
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
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t row_bytes = png_get_rowbytes(png, info);
  for (png_uint_32 y = 0; y < out.height; ++y)
    out.rgb.insert(out.rgb.end(), rows[y], rows[y] + row_bytes);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return out;
}

}  // namespace

TEST(PngWriter, LibpngReadsBackTheSizeAndEveryPixelsRedGreenAndBlue) {
  pc::Frame frame;
  frame.width = 7;
  frame.height = 3;
  for (int i = 0; i < frame.width * frame.height; ++i) {
    frame.pixels.push_back(static_cast<std::uint32_t>(0x100000 * i + 0x1000 * (i + 3) + 5 * i + 1));
  }
  TempDir dir;
  const std::string path = (dir.path() / "frame.png").string();
  ASSERT_TRUE(host::WritePng(path, frame));
  const std::optional<ReadBack> png = ReadWithLibpng(path);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 7u);
  EXPECT_EQ(png->height, 3u);
  EXPECT_EQ(png->bit_depth, 8);
  EXPECT_EQ(png->colour_type, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png->interlace, PNG_INTERLACE_NONE);
  ASSERT_EQ(png->rgb.size(), frame.pixels.size() * 3);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::uint32_t p = frame.pixels[i];
    EXPECT_EQ(png->rgb[3 * i], p >> 16 & 0xFF) << "pixel " << i;
    EXPECT_EQ(png->rgb[3 * i + 1], p >> 8 & 0xFF) << "pixel " << i;
    EXPECT_EQ(png->rgb[3 * i + 2], p & 0xFF) << "pixel " << i;
  }
}
