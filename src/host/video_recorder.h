#pragma once
// Headless: picture (and music, when given) piped to ffmpeg, which encodes FILE in the format
// its extension names. Frames go in at the machine's exact rate; text-mode and graphics frames
// both enter as 640 x 400 (graphics pixels doubled), shown at 4:3.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "pc/frame.h"

namespace host {

struct RecordedAudioFormat {
  int sample_rate = 0;  // signed 16-bit little-endian samples, channels interleaved
  int channels = 0;
};

// Fills `samples` with the music from where the last call stopped up to virtual time `until`.
using AudioUntil = std::function<void(pc::Dots until, std::vector<std::int16_t>& samples)>;

// ffmpeg's command line. The file name is one argument of its own, behind "file:" so that
// ffmpeg takes it as a plain file even when it starts with '-' or looks like a URL.
std::vector<std::string> FfmpegArguments(const std::string& path, const RecordedAudioFormat* audio);

class VideoRecorder : public pc::FrameSink {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 400;

  // Without `audio_until`, a silent video.
  bool Start(const std::string& path, RecordedAudioFormat format, AudioUntil audio_until,
             std::string& error);
  // Throws std::runtime_error once ffmpeg has stopped taking input.
  void SubmitFrame(const pc::Frame& frame) override;
  // Ends the input and waits for ffmpeg; false (and `error` set) when it failed.
  bool Finish(std::string& error);

 private:
  ChildProcess ffmpeg_;
  AudioUntil audio_until_;
  std::vector<std::uint8_t> rgb_;
  std::vector<std::int16_t> samples_;
  std::string path_;
};

}  // namespace host
