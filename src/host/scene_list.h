#pragma once
// --list-scenes: the scenes in the order they play, with the frame each begins with, found by
// running the program without output once without sound and once with it (starting the music
// takes a second before the first scene).
#include <functional>
#include <optional>
#include <string>

namespace host {

// The list as printed, or nothing (with the reason on standard error) when the program could
// not run.
std::optional<std::string> SceneListText(const std::function<int()>& program);

}  // namespace host
