#pragma once
// The window's frame sink, on the demo thread: holds each frame back until the wall clock
// reaches its virtual time, then hands it to the presenter. The host's playback keys act here:
// while paused no frame goes on (so the demo waits, its clock stopped) but for one per step and
// the first after a seek;
// fast-forward paces virtual time at up to eight times the wall clock. They change only when
// frames are shown, never what they are.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

#include "host/frame_mailbox.h"
#include "host/pacing.h"
#include "pc/frame.h"

namespace host {

// What the music needs to know of a frame going on to the presenter.
struct ReleasedFrame {
  const pc::Frame& frame;
  bool fast_forward;   // the music is muted
  bool after_a_break;  // the frames before were not shown at their pace (steps, fast-forward)
};

class WindowSink : public pc::FrameSink {
 public:
  static constexpr int kFastForwardSpeed = 8;

  // `on_release` runs on the demo thread after each frame is published (to wake the presenter
  // and feed the music).
  WindowSink(FrameMailbox& mailbox, std::function<void(const ReleasedFrame&)> on_release);

  void SubmitFrame(const pc::Frame& frame) override;
  // Ends the current and every later pacing sleep at once (the run is ending).
  void Stop();
  // After Stop, for another run: frames are paced again, from the next one on.
  void Restart();

  // From the presenter's thread.
  void TogglePause();
  bool Paused() const;
  void Step();  // while paused: one frame on
  void SetFastForward(bool on);

 private:
  static WallTime WallNow();

  FrameMailbox& mailbox_;
  std::function<void(const ReleasedFrame&)> on_release_;
  FramePacer pacer_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
  bool paused_ = false;
  int steps_ = 0;
  bool fast_forward_ = false;
  int pacing_speed_ = 1;
  bool stepped_ = false;  // a step since the frames last went at their pace
  std::optional<std::uint64_t> last_frame_;
};

}  // namespace host
