#include "host/screenshot.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/png_writer.h"

namespace host {
namespace {

std::string FrameDigits(std::uint64_t number) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%06" PRIu64, number);
  return digits;
}

// A value of user-dirs.dirs: "$HOME/..." or an absolute path, in double quotes. The file is
// read, never run as a shell script, so nothing in it is expanded but that one prefix.
std::optional<std::string> UserDirsValue(const std::string& line, const std::string& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
    return std::nullopt;
  }
  std::string value = line.substr(key.size(), line.size() - key.size() - 1);
  if (value.rfind("$HOME", 0) == 0) {
    value = home + value.substr(5);
  } else if (value.empty() || value[0] != '/') {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string PicturesDirectory(
    const std::function<std::optional<std::string>(const char*)>& getenv) {
  if (auto dir = getenv("XDG_PICTURES_DIR"); dir && !dir->empty()) return *dir;
  const std::string home = getenv("HOME").value_or("");
  const auto config = getenv("XDG_CONFIG_HOME");
  const std::string config_home = config && !config->empty() ? *config : home + "/.config";
  if (home.empty() && !(config && !config->empty())) return "";
  std::ifstream dirs(config_home + "/user-dirs.dirs");
  std::string line;
  std::string found;
  while (std::getline(dirs, line)) {
    if (auto value = UserDirsValue(line, home)) found = *value;
  }
  // The home directory itself means that the user has no pictures folder.
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  if (found == home) return "";
  return found;
}

pc::Frame ScreenshotPicture(const pc::Frame& frame) {
  pc::Frame out;
  out.width = kScreenshotWidth;
  out.height = kScreenshotHeight;
  out.time = frame.time;
  out.number = frame.number;
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  if (frame.width <= 0 || frame.height <= 0) return out;
  for (int y = 0; y < out.height; ++y) {
    const std::uint32_t* row =
        &frame.pixels[static_cast<std::size_t>(y * frame.height / out.height) * frame.width];
    std::uint32_t* to = &out.pixels[static_cast<std::size_t>(y) * out.width];
    for (int x = 0; x < out.width; ++x) to[x] = row[x * frame.width / out.width];
  }
  return out;
}

std::optional<std::string> SaveScreenshot(const pc::Frame& frame, bool raw,
                                          const std::string& dir) {
  // Frame numbers come again (another session, Home, the same scene's first frame), so a name
  // already taken gets a count: a screenshot never replaces an earlier one.
  const std::string stem = (dir.empty() ? std::string() : dir + "/") + "quorbel-" +
                           FrameDigits(frame.number) + (raw ? "-raw" : "");
  std::string path = stem + ".png";
  for (int count = 2; std::filesystem::exists(path); ++count) {
    path = stem + "-" + std::to_string(count) + ".png";
  }
  if (!WritePng(path, raw ? frame : ScreenshotPicture(frame))) {
    // The writer has said why and where; this says what it means for the run.
    std::fprintf(stderr, "quorbel: no screenshot taken; the demo goes on\n");
    return std::nullopt;
  }
  std::printf("%s\n", path.c_str());
  std::fflush(stdout);
  return path;
}

}  // namespace host
