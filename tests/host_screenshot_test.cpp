// Screenshots: the file's pixels are the frame scaled up by exact blocks, and they land in the
// pictures folder the user's XDG settings name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/screenshot.h"
#include "support/png_read_back.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Neighbouring pixels get different colours, 7919 apart along a row and 104729 down a column
// before the cut to 24 bits, so a picture shifted by one pixel does not match.
pc::Frame TestFrame(int width) {
  pc::Frame frame;
  frame.width = width;
  frame.height = 400;
  // This number shows up in the file name, padded to six digits as 001234.
  frame.number = 1234;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      frame.pixels.push_back(static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF));
    }
  }
  return frame;
}

// The PNG's pixels as 0xRRGGBB.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
  // An unreadable file gives an empty result and leaves `width` and `height` as they were, so
  // callers set them beforehand.
  const std::optional<ReadBack> png = ReadWithLibpng(path);
  if (!png) return {};
  width = static_cast<int>(png->width);
  height = static_cast<int>(png->height);
  std::vector<std::uint32_t> pixels;
  for (std::size_t i = 0; i + 2 < png->rgb.size(); i += 3) {
    // Red goes into the high byte, so the bytes 12 34 56 (hex) become 0x123456, the layout of
    // Frame::pixels.
    pixels.push_back(
        static_cast<std::uint32_t>(png->rgb[i] << 16 | png->rgb[i + 1] << 8 | png->rgb[i + 2]));
  }
  return pixels;
}

}  // namespace

TEST(Screenshot, EachPixelOfTheFrameIsAFiveByThreeBlockInTheFile) {
  TempDir dir;
  const pc::Frame frame = TestFrame(320);
  testing::internal::CaptureStdout();
  const auto path = host::SaveScreenshot(frame, false, dir.path().string());
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(path);
  EXPECT_EQ(printed, *path + "\n");
  EXPECT_EQ(fs::path(*path).parent_path(), dir.path());
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = ReadPng(*path, width, height);
  ASSERT_EQ(width, 1600);
  ASSERT_EQ(height, 1200);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division maps each block back to its source: file pixel (7, 4) comes from column 7
      // / 5 = 1 and row 4 / 3 = 1.
      ASSERT_EQ(pixels[static_cast<std::size_t>(y) * width + x],
                frame.pixels[static_cast<std::size_t>(y / 3) * 320 + x / 5])
          << x << "," << y;
    }
  }
  // Shift+F12: the frame as it is.
  testing::internal::CaptureStdout();
  const auto raw = host::SaveScreenshot(frame, true, dir.path().string());
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(raw);
  // Both shots have the same frame number and folder, so the second needs a name of its own.
  EXPECT_NE(*raw, *path);
  EXPECT_EQ(ReadPng(*raw, width, height), frame.pixels);
  EXPECT_EQ(width, 320);
}

TEST(Screenshot, AScreenshotNeverReplacesAnEarlierOne) {
  TempDir dir;
  std::vector<std::string> paths;
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) {
    // The frame number is the same each time, so each save after the first meets a name already
    // taken. A failed save becomes an empty string, which fails the comparison below.
    paths.push_back(host::SaveScreenshot(TestFrame(320), false, dir.path().string()).value_or(""));
  }
  testing::internal::GetCapturedStdout();
  const fs::path base = dir.path() / "quorbel-001234";
  EXPECT_EQ(paths, (std::vector<std::string>{base.string() + ".png", base.string() + "-2.png",
                                             base.string() + "-3.png"}));
}

TEST(Screenshot, AnUnwritableFolderIsAWarningOnly) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(host::SaveScreenshot(TestFrame(320), false, "/nonexistent/pictures"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/pictures"),
            std::string::npos);
}

TEST(Screenshot, ThePicturesFolderAsXdgUserDirFindsIt) {
  TempDir config;
  // The temporary stream is closed at the end of its statement, so the text is on disk before
  // PicturesDirectory reads it. Each call replaces the earlier contents.
  const auto write_dirs = [&](const std::string& text) {
    std::ofstream(config.path() / "user-dirs.dirs") << text;
  };
  std::map<std::string, std::string> env;
  // Stands in for the real environment, so the user's own settings cannot affect the result. It
  // holds `env` by reference and sees later changes to it.
  const auto getenv = [&](const char* name) -> std::optional<std::string> {
    const auto it = env.find(name);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  env = {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", config.path().string()}};
  EXPECT_EQ(host::PicturesDirectory(getenv), "");  // no file: the current directory
  write_dirs(
      "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(host::PicturesDirectory(getenv), "/home/u/Bilder");
  write_dirs("XDG_PICTURES_DIR=\"/srv/shots\"\n");
  EXPECT_EQ(host::PicturesDirectory(getenv), "/srv/shots");
  write_dirs("XDG_PICTURES_DIR=\"$HOME/\"\n");  // the home folder: none of its own
  EXPECT_EQ(host::PicturesDirectory(getenv), "");
  // Read, never run: nothing but the $HOME prefix is expanded.
  write_dirs("XDG_PICTURES_DIR=\"$(touch /tmp/x)\"\nXDG_PICTURES_DIR=`id`\n");
  // Neither value is an absolute path or starts with $HOME, so both lines are passed over and the
  // result is empty, as with no file.
  EXPECT_EQ(host::PicturesDirectory(getenv), "");
  // A variable set in the environment wins over the file, which still holds the two rejected
  // lines.
  env["XDG_PICTURES_DIR"] = "/from/the/environment";
  EXPECT_EQ(host::PicturesDirectory(getenv), "/from/the/environment");
}
