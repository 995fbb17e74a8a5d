/*
 * Holds each submitted frame until it is due, then passes it on. SubmitFrame loops under the mutex
 * until the frame may go or Stop ends the wait; a stopped frame is neither published nor recorded.
 * TogglePause, Step, SetFastForward and Stop change flags under the same mutex and notify, so the
 * loop wakes and decides afresh.
 */
#include "host/window_sink.h"

#include <utility>

namespace host {

WallTime WindowSink::WallNow() {
  return std::chrono::duration_cast<WallTime>(std::chrono::steady_clock::now().time_since_epoch());
}

WindowSink::WindowSink(FrameMailbox& mailbox, std::function<void(const ReleasedFrame&)> on_release)
    : mailbox_(mailbox), on_release_(std::move(on_release)), pacer_(WallNow(), 0) {}

void WindowSink::SubmitFrame(const pc::Frame& frame) {
  bool fast_forward = false, after_a_break = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The frames before did not come this way (the first, a seek, another run): this one is
    // due now, and shown even while paused.
    bool jumped = false;
    // After frame 7, frame 8 follows on, while 7 again or 20 is a jump. The very first frame
    // restarts the pacer too, but a pause still holds it.
    if (!last_frame_ || frame.number != *last_frame_ + 1) {
      jumped = last_frame_.has_value();
      after_a_break = jumped;
      pacer_.SetSpeed(pacing_speed_, frame.time, WallNow());
    }
    for (;;) {
      if (stopped_) return;
      if (paused_) {
        if (steps_ > 0 || jumped) {
          if (!jumped) --steps_;
          stepped_ = true;
          break;
        }
        wake_.wait(lock);
        continue;
      }
      const int speed = fast_forward_ ? kFastForwardSpeed : 1;
      if (speed != pacing_speed_) {
        pacer_.SetSpeed(speed, frame.time, WallNow());
        // Reads the old speed, so it must come before the assignment below.
        after_a_break = pacing_speed_ != 1;  // fast-forward ends here
        pacing_speed_ = speed;
      }
      if (stepped_) {
        stepped_ = false;
        after_a_break = true;
      }
      const WallTime due = pacer_.Deadline(frame.time, WallNow());
      if (due <= WallNow()) break;
      // Sleeps until the deadline; a condition variable, not a spin, and every key cuts it
      // short to look again.
      wake_.wait_until(lock,
                       std::chrono::steady_clock::time_point(
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(due)));
    }
    // Tells the speed last used for pacing, not the key's present state.
    fast_forward = pacing_speed_ != 1;
    last_frame_ = frame.number;
  }
  // The lock is released by now, so on_release may call Paused() without deadlock.
  mailbox_.Publish(frame);
  if (on_release_) on_release_({frame, fast_forward, after_a_break});
}

void WindowSink::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

void WindowSink::Restart() {
  std::lock_guard<std::mutex> lock(mutex_);
  stopped_ = false;
  // Pause, fast-forward and last_frame_ survive, so a new run starting at another number counts as
  // a jump.
  steps_ = 0;
}

void WindowSink::TogglePause() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = !paused_;
    // Steps left over must not leak into the next pause.
    steps_ = 0;
  }
  wake_.notify_all();
}

bool WindowSink::Paused() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paused_;
}

void WindowSink::Step() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) ++steps_;
  }
  wake_.notify_all();
}

void WindowSink::SetFastForward(bool on) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    fast_forward_ = on;
  }
  wake_.notify_all();
}

}  // namespace host
