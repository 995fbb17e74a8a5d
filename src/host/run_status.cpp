/*
 * Maps a run's end to the process's exit status, where an interrupting signal outranks whatever
 * outcome the demo reports.
 */
#include "host/run_status.h"

#include <cstdio>

namespace host {

void Complain(const std::string& message) {
  std::fprintf(stderr, "quorbel: %s\n", message.c_str());
}

int ExitStatus(const DemoOutcome& outcome, bool halted_by_host, int signal) {
  if (signal != 0) return 128 + signal;
  switch (outcome.kind) {
    case DemoOutcome::Kind::kFinished:
      return outcome.status;
    case DemoOutcome::Kind::kHalted:
      // A halt the host asked for counts as success and prints nothing.
      if (halted_by_host) return 0;
      Complain(outcome.message);
      return 1;
    case DemoOutcome::Kind::kFailed:
      Complain(outcome.message);
      return outcome.status;
  }
  return 1;
}

}  // namespace host
