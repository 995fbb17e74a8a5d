#pragma once
// --list-scenes: the scenes in the order they play, with the frame each begins with, found by
// running the program without output once without sound and once with it (starting the music
// takes a second before the first scene).
#include <functional>

namespace host {

// Prints the list on standard output; the exit status (1 when the program could not run).
int ListScenes(const std::function<int()>& program);

}  // namespace host
