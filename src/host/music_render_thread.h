#pragma once
// The music of a recording rendered in virtual time on a thread of its own, so that a recording
// costs the larger of picture and music, not their sum. The demo's thread hands over the clock
// reading of each frame as it completes: by then every music command stamped before it has
// been posted, so the thread can render up to it exactly as the demo's thread would have, and
// the sound is the same whatever either thread's speed.
//
//   host::MusicRenderThread music([&](pc::Dots until) { ...render and store up to until... });
//   music.RenderUntil(frame.time);   // for every frame, on the demo's thread
//   music.Finish();                  // all handed over rendered
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "pc/beam.h"

namespace host {

class MusicRenderThread {
 public:
  // `render_until` runs on the thread, once for each clock reading handed over, in order.
  explicit MusicRenderThread(std::function<void(pc::Dots until)> render_until);
  // Stops at once, dropping what has not been rendered yet.
  ~MusicRenderThread();
  MusicRenderThread(const MusicRenderThread&) = delete;
  MusicRenderThread& operator=(const MusicRenderThread&) = delete;

  // Renders up to the clock reading `until`, later. Waits only when the thread is about a
  // second of frames behind: the commands waiting for it then stay few, well inside the music
  // device's queue.
  void RenderUntil(pc::Dots until);
  // Waits until everything handed over is rendered, and ends the thread.
  void Finish();

 private:
  static constexpr std::size_t kMaxPending = 64;
  void Run();

  std::function<void(pc::Dots)> render_until_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<pc::Dots> pending_;  // the head is being rendered while the thread works on it
  bool finishing_ = false;
  bool dropping_ = false;
  std::thread thread_;
};

}  // namespace host
