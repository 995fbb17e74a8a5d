#pragma once
// The program in a window: the demo thread paced to the wall clock, the newest frame presented,
// the music played live, and the host's keys (pause, step, fast-forward, scenes, screenshots).
// A seek back or to the start runs the program again from its beginning with the same answer
// and clock, without output up to the scene, as --start-at does.
#include <cstdint>
#include <functional>

#include "host/options.h"

namespace host {

// The exit status, as RunHost returns it.
int RunWindowed(const Options& options, std::uint32_t time_of_day,
                const std::function<int()>& program);

}  // namespace host
