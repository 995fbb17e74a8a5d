#pragma once
// Several sinks fed with the same frames, in the order they were added.
#include <vector>

#include "pc/frame.h"

namespace host {

class FrameFanout : public pc::FrameSink {
 public:
  void Add(pc::FrameSink* sink) { sinks_.push_back(sink); }
  void SubmitFrame(const pc::Frame& frame) override {
    for (pc::FrameSink* sink : sinks_) sink->SubmitFrame(frame);
  }
  bool WantsPixels(std::uint64_t number) const override {
    for (const pc::FrameSink* sink : sinks_) {
      if (sink->WantsPixels(number)) return true;
    }
    return false;
  }

 private:
  std::vector<pc::FrameSink*> sinks_;
};

}  // namespace host
