/*
 * The first frame submitted fixes where the stretch ends. The first frame to start at or past that
 * end is held back, sets stop_ and calls on_end_ once.
 */
#include "host/duration_gate.h"

#include <algorithm>
#include <utility>

#include "host/scene_start.h"

namespace host {

DurationGate::DurationGate(pc::FrameSink* next, std::optional<pc::Dots> duration,
                           std::function<void()> on_end)
    : next_(next), duration_(duration), on_end_(std::move(on_end)) {}

void DurationGate::SubmitFrame(const pc::Frame& frame) {
  if (first_frame_.load() == kNone) first_frame_.store(frame.number);
  if (!duration_) {
    next_->SubmitFrame(frame);
    return;
  }
  if (!end_) {
    end_ = FrameStart(frame.number) + *duration_;
    // Rounded up: 2.5 frames from frame 10 give 13, as frame 12 still begins inside the stretch.
    end_frame_.store(frame.number + (*duration_ + pc::kFrameDots - 1) / pc::kFrameDots);
  }
  if (FrameStart(frame.number) < *end_) {
    next_->SubmitFrame(frame);
  } else if (!ended_.exchange(true)) {
    stop_ = FrameStart(frame.number);
    if (on_end_) on_end_();
  }
}

pc::Dots DurationGate::End(pc::Dots run_end) const {
  return stop_ ? std::min(*stop_, run_end) : run_end;
}

}  // namespace host
