#pragma once
// The whole program but main(): options, the machine, the demo thread and its window or
// headless sinks. Returns the exit status: 0 at the end or when the window is closed, 130 on
// Ctrl+C, 2 for a bad option, 1 (or the failure's own status) when the run could not go on.
#include <functional>

namespace host {

int RunHost(int argc, const char* const* argv, const std::function<int()>& program);

}  // namespace host
