/*
 * Frames are written with WritePng and either read back through libpng or made to fail on a full
 * device or a file size limit. A failure must return false and leave no partial file, and a
 * success must keep the size and every colour.
 */
#include "host/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <vector>

#include "support/file_size_limit.h"
#include "support/png_read_back.h"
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

TEST(PngWriter, AFileThatCannotBeWrittenInFullLeavesNothing) {
  TempDir dir;
  pc::Frame frame;
  frame.width = 320;
  frame.height = 400;
  // The odd multiplier gives every pixel a different value, even in its low 24 bits, so the
  // picture hardly compresses and must outgrow the limit.
  for (std::uint32_t i = 0; i < 320 * 400; ++i) frame.pixels.push_back(i * 2654435761u);
  testing::internal::CaptureStderr();
  {
    // The limit is held only for this block, so it covers the write and not the checks that
    // follow.
    const FileSizeLimit disk(16 * 1024);  // far less than a frame of noise
    EXPECT_FALSE(host::WritePng((dir.path() / "frame.png").string(), frame));
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("File too large"), std::string::npos) << err;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Up to 256 colours a frame is stored with a palette, past that as RGB; either way every
// pixel reads back exact.
TEST(PngWriter, LibpngReadsBackTheSizeAndEveryPixelsRedGreenAndBlue) {
  struct Case {
    // 256 colours is the most a PNG palette can hold and 257 the first count past it. In the 7 by
    // 3 frame every pixel has its own colour.
    int width, height, colours, colour_type;
  } cases[] = {{7, 3, 21, PNG_COLOR_TYPE_PALETTE},
               {16, 16, 256, PNG_COLOR_TYPE_PALETTE},
               {257, 1, 257, PNG_COLOR_TYPE_RGB},
               {320, 400, 300, PNG_COLOR_TYPE_RGB}};  // raster bands on a full frame
  for (const Case& c : cases) {
    pc::Frame frame;
    frame.width = c.width;
    frame.height = c.height;
    for (int i = 0; i < c.width * c.height; ++i) {
      // k climbs evenly from 0 to colours - 1 over the frame. With 300 colours the last pixel gets
      // 127999 * 300 / 128000, cut to 299.
      const int k = static_cast<int>(std::int64_t{i} * c.colours / (c.width * c.height));
      // Green alone separates values of k below 256. Beyond that the blue term does: k = 0 and k =
      // 256 share red 0 and green 0, but their blues are 1 and 98.
      frame.pixels.push_back(static_cast<std::uint32_t>(0x10000 * (k * 37 % 256) +
                                                        0x100 * (k % 256) + (k / 256) * 97 + 1));
    }
    TempDir dir;
    const std::string path = (dir.path() / "frame.png").string();
    ASSERT_TRUE(host::WritePng(path, frame));
    const std::optional<ReadBack> png = ReadWithLibpng(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, static_cast<png_uint_32>(c.width));
    EXPECT_EQ(png->height, static_cast<png_uint_32>(c.height));
    EXPECT_EQ(png->bit_depth, 8);
    EXPECT_EQ(png->colour_type, c.colour_type) << c.colours << " colours";
    EXPECT_EQ(png->interlace, PNG_INTERLACE_NONE);
    ASSERT_EQ(png->rgb.size(), frame.pixels.size() * 3);
    // Mismatches are counted and checked once, so a bad picture gives one failure and not one for
    // each of up to 128000 pixels.
    int wrong = 0;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
      const std::uint32_t p = frame.pixels[i];
      wrong += png->rgb[3 * i] != (p >> 16 & 0xFF) || png->rgb[3 * i + 1] != (p >> 8 & 0xFF) ||
               png->rgb[3 * i + 2] != (p & 0xFF);
    }
    EXPECT_EQ(wrong, 0) << c.colours << " colours";
  }
}
