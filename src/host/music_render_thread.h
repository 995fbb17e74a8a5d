#pragma once
// A music device rendered in virtual time on a thread of its own, so that a recording costs
// the larger of picture and music, not their sum. The demo's thread hands over the clock
// reading of each frame as it completes: by then every command stamped before it has been
// posted, so the thread can render up to it exactly as the demo's thread would have, and the
// samples are the same whatever either thread's speed.
//
//   host::MusicRenderThread music(device, [](std::uint64_t first, const auto& samples) {...});
//   music.RenderUntil(frame.time);   // for every frame, on the demo's thread
//   music.Finish();                  // all handed over rendered and consumed
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "pc/beam.h"
#include "pc/fm_music_device.h"

namespace host {

class MusicRenderThread {
 public:
  // Called on the thread, in order, with the samples of the device's virtual-time axis from
  // sample `first` on; the device may be looked at (FirstPlaySample) but not rendered.
  using Consumer =
      std::function<void(std::uint64_t first, const std::vector<std::int16_t>& samples)>;

  MusicRenderThread(pc::FmMusicDevice& device, Consumer consume);
  // Stops at once, dropping what has not been rendered yet.
  ~MusicRenderThread();
  MusicRenderThread(const MusicRenderThread&) = delete;
  MusicRenderThread& operator=(const MusicRenderThread&) = delete;

  // Renders up to the clock reading `until`, later. Waits only when the thread is a second of
  // frames behind: the commands waiting for it then stay few, well inside the device's queue.
  void RenderUntil(pc::Dots until);
  // Waits until everything handed over is rendered and consumed, and ends the thread.
  void Finish();

 private:
  static constexpr std::size_t kMaxPending = 64;
  void Run();

  pc::FmMusicDevice& device_;
  Consumer consume_;
  std::mutex mutex_;
  std::condition_variable work_, room_;
  std::deque<pc::Dots> pending_;  // the head is being rendered while the thread works on it
  bool finishing_ = false;
  bool dropping_ = false;
  std::thread thread_;
};

}  // namespace host
