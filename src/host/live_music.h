#pragma once
// The music of one run in the window, rendered on the demo's thread in virtual time exactly as a
// recording renders it, and handed to the audio device frame by frame as the frames are shown.
// While fast-forwarding, and until the device has started playing, it is rendered (the chip must
// go through it) and dropped; after a break (a seek, a fast-forward, steps, the device starting)
// the device's buffer starts again from the frame shown.
//
// The music is rendered `lead` ahead of each frame, the time the ring keeps buffered, so that
// what is heard is what is seen. A music command that the demo posts inside that lead takes
// effect that much late: only here, never in a recording.
#include <cstdint>
#include <vector>

#include "host/music_ring.h"
#include "host/window_sink.h"
#include "pc/fm_music_device.h"

namespace host {

class LiveMusic {
 public:
  // Attaches a fresh music device to the music port for the run.
  LiveMusic(MusicRing& ring, pc::Dots lead);
  ~LiveMusic();
  LiveMusic(const LiveMusic&) = delete;
  LiveMusic& operator=(const LiveMusic&) = delete;

  // On the demo's thread, as each frame goes to the presenter.
  void FrameShown(const ReleasedFrame& shown);

 private:
  MusicRing& ring_;
  pc::Dots lead_;
  pc::FmMusicDevice device_;
  std::vector<std::int16_t> buffer_;
  std::uint64_t last_frame_ = 0;
  bool pushed_last_ = false;  // the frame before went to the ring
};

}  // namespace host
