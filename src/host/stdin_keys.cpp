#include "host/stdin_keys.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace host {

bool StdinKeys::PollKey(pc::KeyStroke& key) {
  if (pending_.empty()) return false;
  key = pending_.front();
  pending_.pop_front();
  return true;
}

void StdinKeys::AwaitKey() {
  // Polled in short slices so that Ctrl+C can end a run that waits on a silent terminal.
  while (!ended_ && pending_.empty() && !cancelled_.load()) {
    pollfd ready{fd_, POLLIN, 0};
    const int n = poll(&ready, 1, 50);
    if (n < 0 && errno != EINTR) ended_ = true;
    if (n <= 0) continue;
    unsigned char byte = 0;
    const ssize_t got = read(fd_, &byte, 1);
    if (got == 1) {
      pending_.push_back({byte, 0});  // a typed character: ASCII, no scan code needed
    } else if (got == 0 || errno != EINTR) {
      ended_ = true;
    }
  }
}

}  // namespace host
