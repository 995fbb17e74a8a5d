/*
 * Notes the first interrupting signal in one atomic, which the rest of the program polls.
 */
#include "host/interrupt_signal.h"

#include <atomic>
#include <csignal>

namespace host {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<int> first_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal is noted from a handler");

extern "C" void OnInterrupt(int signal) {
  int none = 0;
  // Stores only over 0, so a later signal does not replace the first.
  first_signal.compare_exchange_strong(none, signal);
}

}  // namespace

void InstallInterruptHandler() {
  first_signal.store(0);
  struct sigaction action {};
  // sa_flags stays 0, without SA_RESTART, so a blocking read can return with EINTR instead of
  // resuming.
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool Interrupted() { return first_signal.load() != 0; }

int InterruptSignal() { return first_signal.load(); }

const char* InterruptSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

}  // namespace host
