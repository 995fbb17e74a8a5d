#pragma once
// The page's frame sink, on the demo's (the page's only) thread: holds each frame back until
// performance.now() reaches its virtual time, yielding to the browser meanwhile (the demo's
// blocking code is unwound by Asyncify at this one point), renders the music up to the frame in
// virtual time and hands both to the page. A hidden tab stops the clock here: picture and music
// wait together and go on from where they were, without rushing to catch up.
//
// With a stop frame (for tests) nothing is paced or shown before it: the run goes as fast as
// the machine allows, shows that frame, and halts.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/pacing.h"
#include "pc/fm_music_device.h"
#include "pc/frame.h"
#include "pc/machine.h"

namespace browser {

class PageSink : public pc::FrameSink {
 public:
  // `music`: the device the demo's music calls reach, or none for a silent run.
  PageSink(pc::Machine& machine, pc::FmMusicDevice* music, std::optional<std::uint64_t> stop_at);

  void SubmitFrame(const pc::Frame& frame) override;

 private:
  void Present(const pc::Frame& frame, double due_ms);
  void QueueMusic(const pc::Frame& frame, double due_ms);

  pc::Machine& machine_;
  pc::FmMusicDevice* music_;
  std::optional<std::uint64_t> stop_at_;
  host::FramePacer pacer_;
  std::vector<std::uint8_t> rgba_;
  std::vector<std::int16_t> samples_;
};

}  // namespace browser
