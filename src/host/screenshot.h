#pragma once
// Screenshots from the window (F12): the picture as a PNG at 1600 x 1200, each pixel of the
// 320 x 400 frame as a block of 5 x 3, in the frame's exact colours; or the frame as it is.
// They go to the user's pictures folder (XDG_PICTURES_DIR, from the environment or from
// user-dirs.dirs, as xdg-user-dir finds it), else the current directory.
#include <functional>
#include <optional>
#include <string>

#include "pc/frame.h"

namespace host {

inline constexpr int kScreenshotWidth = 1600;
inline constexpr int kScreenshotHeight = 1200;

// `getenv` is the environment (a parameter for tests). Empty: the current directory.
std::string PicturesDirectory(const std::function<std::optional<std::string>(const char*)>& getenv);

// The frame scaled to 1600 x 1200 by whole blocks (text-mode frames, 640 wide, by the nearest
// column).
pc::Frame ScreenshotPicture(const pc::Frame& frame);

// Writes the screenshot into `dir` as quorbel-NNNNNN.png (-raw.png for the frame as it is; a
// count before .png when the name is taken) and prints its path on standard output; on failure
// a warning on standard error and nothing else. Returns the path, or nothing.
std::optional<std::string> SaveScreenshot(const pc::Frame& frame, bool raw, const std::string& dir);

}  // namespace host
