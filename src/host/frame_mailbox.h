#pragma once
// The newest frame, handed from the demo thread to the presenter. The demo never waits for the
// presenter: publishing copies into a spare buffer, taking swaps buffers, both under a short
// lock. Frames the presenter had no time for are simply replaced.
#include <mutex>

#include "pc/frame.h"

namespace host {

class FrameMailbox {
 public:
  void Publish(const pc::Frame& frame);
  // Swaps the newest unseen frame into `frame`; false when nothing new arrived.
  bool TakeNewest(pc::Frame& frame);

 private:
  std::mutex mutex_;
  pc::Frame pending_;
  bool fresh_ = false;
};

}  // namespace host
