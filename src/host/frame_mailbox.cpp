#include "host/frame_mailbox.h"

#include <utility>

namespace host {

void FrameMailbox::Publish(const pc::Frame& frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.width = frame.width;
  pending_.height = frame.height;
  pending_.time = frame.time;
  pending_.number = frame.number;
  pending_.pixels.assign(frame.pixels.begin(), frame.pixels.end());  // reuses the capacity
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
