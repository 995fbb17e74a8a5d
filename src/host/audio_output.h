#pragma once
// Live sound: the music device played through the default SDL audio device. While open, the
// device is the one the demo's music calls reach, and SDL's audio callback renders it (SDL
// resamples from the chip's rate to the device's). Without an audio device, or with SDL's
// dummy driver, the run goes on silently after one line on standard error.
//
//   host::AudioOutput audio;   // before the demo thread starts
//   ...run the demo...         // the demo thread must have ended before `audio` goes
#include <cstdint>

#include "pc/fm_music_device.h"

namespace host {

class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool IsOpen() const { return device_id_ != 0; }

 private:
  pc::FmMusicDevice music_;
  std::uint32_t device_id_ = 0;  // SDL_AudioDeviceID; 0: silent
};

}  // namespace host
