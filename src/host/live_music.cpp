#include "host/live_music.h"

#include <algorithm>

#include "host/scene_start.h"
#include "pc/music_port.h"

namespace host {

LiveMusic::LiveMusic(MusicRing& ring, pc::Dots lead) : ring_(ring), lead_(lead) {
  pc::AttachMusicDevice(&device_);
}

LiveMusic::~LiveMusic() { pc::DetachMusicDevice(&device_); }

void LiveMusic::FrameShown(const ReleasedFrame& shown) {
  const pc::Frame& frame = shown.frame;
  // Frames that did not pass (a seek, the start of the run) are a break too, and so is a frame
  // after one whose music was dropped.
  const bool resume = shown.after_a_break || !pushed_last_ || frame.number != last_frame_ + 1;
  last_frame_ = frame.number;
  const std::uint64_t first = device_.SampleClock();
  buffer_.clear();
  device_.RenderUntil(frame.time + lead_, buffer_);
  pushed_last_ = !shown.fast_forward && ring_.Consuming();
  if (!pushed_last_) return;
  std::size_t skip = 0;
  if (resume) {
    ring_.Restart();
    const std::uint64_t from = pc::FmMusicDevice::SampleAt(FrameStart(frame.number));
    skip = static_cast<std::size_t>(
        from > first ? std::min<std::uint64_t>(from - first, buffer_.size()) : 0);
  }
  ring_.Push(buffer_.data() + skip, buffer_.size() - skip);
}

}  // namespace host
