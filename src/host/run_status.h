#pragma once
// What the headless and the windowed runs share: how a message reaches the user, and how a
// run's end becomes the exit status.
#include <string>

#include "host/demo_thread.h"
#include "host/key_queue.h"
#include "host/options.h"

namespace host {

inline constexpr int kStatusBadOption = 2;

// One line on standard error, after the program's name.
void Complain(const std::string& message);

// How the run ended, as an exit status; tells why on standard error where that helps.
// `signal`: the one that interrupted the run, or 0; its status is the shell's 128 + number.
int ExitStatus(const DemoOutcome& outcome, bool halted_by_host, int signal);

}  // namespace host
