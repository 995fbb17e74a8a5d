#pragma once
// The window's frame sink, on the demo thread: holds each frame back until the wall clock
// reaches its virtual time, then hands it to the presenter.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "host/frame_mailbox.h"
#include "host/pacing.h"
#include "pc/frame.h"

namespace host {

class WindowSink : public pc::FrameSink {
 public:
  // `on_frame` runs after each frame is published (to wake the presenter); any thread-safe call.
  WindowSink(FrameMailbox& mailbox, std::function<void()> on_frame);

  void SubmitFrame(const pc::Frame& frame) override;
  // Ends the current and every later pacing sleep at once (the run is ending).
  void Stop();

 private:
  static WallTime WallNow();

  FrameMailbox& mailbox_;
  std::function<void()> on_frame_;
  FramePacer pacer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopped_ = false;
};

}  // namespace host
