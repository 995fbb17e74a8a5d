#include "host/run_status.h"

#include <cstdio>

namespace host {

void Complain(const std::string& message) {
  std::fprintf(stderr, "quorbel: %s\n", message.c_str());
}

void QueueAnswer(const Options& options, KeyQueue& keys) {
  if (options.sound == SoundAnswer::kYes) keys.Push({'y', 0x15});
  if (options.sound == SoundAnswer::kNo) keys.Push({'n', 0x31});
}

int ExitStatus(const DemoOutcome& outcome, bool halted_by_host, int signal) {
  if (signal != 0) return 128 + signal;
  switch (outcome.kind) {
    case DemoOutcome::Kind::kFinished:
      return outcome.status;
    case DemoOutcome::Kind::kHalted:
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
