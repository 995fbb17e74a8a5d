#include "host/frame_mailbox.h"

#include <utility>

namespace host {

void FrameMailbox::Publish(const pc::Frame& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_ = frame;  // the pixel vector keeps its capacity: no allocation once warmed up
  fresh_ = true;
}

bool FrameMailbox::TakeNewest(pc::Frame& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!fresh_) return false;
  std::swap(frame, pending_);
  fresh_ = false;
  return true;
}

}  // namespace host
