#include "host/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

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
