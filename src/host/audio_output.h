#pragma once
// Live sound: the music of the window's runs played through the default SDL audio device. SDL's
// audio callback plays what the ring holds (SDL resamples from the chip's rate to the device's);
// the runs' music is rendered on the demo's thread (LiveMusic) and pushed into the ring. Without
// an audio device, or with SDL's dummy driver, the run goes on silently after one line on
// standard error.
//
// Finding a device can take a good part of a second (SDL tries its drivers in turn), so the
// window opens it only once its first frame is on screen; the music is rendered from the run's
// start meanwhile and heard from the frame shown as the device starts.
//
//   host::AudioOutput audio;               // before the demo thread starts
//   host::LiveMusic music(audio.Ring());   // unless audio.Silent()
//   ...
//   audio.Open();                          // on the thread that runs SDL's video
//   ...run the demo...
//   audio.End();                           // ramps down; the demo thread must have ended
//                                          // before `audio` goes
#include <cstdint>

#include "host/music_ring.h"

namespace host {

class AudioOutput {
 public:
  // Chunks of the callback, and what is kept buffered beyond them: about 10 and 31 ms.
  static constexpr std::uint16_t kCallbackSamples = 512;
  static constexpr std::size_t kBufferedSamples = 1536;

  AudioOutput() = default;
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default device and starts playing the ring; only the first call does anything.
  void Open();
  // Open found no device: nothing pushed into the ring will be heard.
  bool Silent() const { return tried_ && device_id_ == 0; }
  MusicRing& Ring() { return ring_; }
  // The sound ramps down over a few milliseconds (the run ends before the music does).
  void End();

 private:
  MusicRing ring_{kBufferedSamples};
  bool tried_ = false;
  std::uint32_t device_id_ = 0;  // SDL_AudioDeviceID; 0: not open
};

}  // namespace host
