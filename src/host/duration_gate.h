#pragma once
// --duration: in the frame path behind the scene gate, passes the frames of the first stretch
// of output, from the start of the first frame it is given, and then ends the run. A frame is
// in the stretch when its scan-out begins inside it; the stretch recorded is those frames
// whole, so the sound recorders end at End(), where the first frame after it begins, and a WAV
// lasts as long as the video of the same stretch.
//
//   host::DurationGate stretch(&sinks, duration, [&] { machine.RequestHalt(); });
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "pc/frame.h"

namespace host {

class DurationGate : public pc::FrameSink {
 public:
  // Without a duration every frame passes. `on_end` runs on the demo's thread at the first
  // frame past the stretch.
  DurationGate(pc::FrameSink* next, std::optional<pc::Dots> duration, std::function<void()> on_end);

  void SubmitFrame(const pc::Frame& frame) override;
  bool WantsPixels(std::uint64_t number) const override {
    return !ended_.load() && next_->WantsPixels(number);
  }
  // From any thread: the number of the first frame after the stretch, once output has begun.
  std::optional<std::uint64_t> EndFrame() const {
    const std::uint64_t end = end_frame_.load();
    return end > 0 ? std::optional<std::uint64_t>(end) : std::nullopt;
  }
  // Whether the stretch is over and the run was ended for it.
  bool Ended() const { return ended_.load(); }
  // From any thread: the number of the frame output began with, the first to come through the
  // scene gate. A run stopped before it (in the scenes before --start-at's) has recorded
  // nothing.
  std::optional<std::uint64_t> FirstFrame() const {
    const std::uint64_t first = first_frame_.load();
    return first != kNone ? std::optional<std::uint64_t>(first) : std::nullopt;
  }
  // Where the recording ends, on the virtual-time axis: the start of the first frame after the
  // stretch, or `run_end` when the run ends first.
  pc::Dots End(pc::Dots run_end) const;

 private:
  pc::FrameSink* next_;
  std::optional<pc::Dots> duration_;
  std::function<void()> on_end_;
  std::optional<pc::Dots> end_;   // once the first frame has passed
  std::optional<pc::Dots> stop_;  // the start of the first frame held back
  std::atomic<std::uint64_t> end_frame_{0};  // 0: not known yet
  std::atomic<bool> ended_{false};
  static constexpr std::uint64_t kNone = UINT64_MAX;
  std::atomic<std::uint64_t> first_frame_{kNone};
};

}  // namespace host
