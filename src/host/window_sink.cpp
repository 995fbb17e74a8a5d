#include "host/window_sink.h"

#include <utility>

namespace host {

WallTime WindowSink::WallNow() {
  return std::chrono::duration_cast<WallTime>(std::chrono::steady_clock::now().time_since_epoch());
}

// Virtual time 0 is the run's start, which is now.
WindowSink::WindowSink(FrameMailbox& mailbox, std::function<void()> on_frame)
    : mailbox_(mailbox), on_frame_(std::move(on_frame)), pacer_(WallNow(), 0) {}

void WindowSink::SubmitFrame(const pc::Frame& frame) {
  const WallTime due = pacer_.Deadline(frame.time, WallNow());
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Sleeps until the deadline; a condition variable, not a spin, and Stop() cuts it short.
    wake_.wait_until(lock,
                     std::chrono::steady_clock::time_point(
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(due)),
                     [this] { return stopped_; });
    if (stopped_) return;
  }
  mailbox_.Publish(frame);
  if (on_frame_) on_frame_();
}

void WindowSink::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
}

}  // namespace host
