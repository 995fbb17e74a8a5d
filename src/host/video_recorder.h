#pragma once
// Headless: picture and music recorded with ffmpeg into FILE, in the format its extension
// names. Frames go in at the machine's exact rate; text-mode and graphics frames both enter as
// 640 x 400 (graphics pixels doubled), shown at 4:3.
//
// The picture streams to ffmpeg while the demo runs; the music goes to a file beside it and is
// joined to the picture when the run ends. Both, and the joined video, live in a private
// directory beside FILE until the video is complete; then it is renamed to FILE. (Feeding ffmpeg
// both at once through two pipes can stall: it opens its inputs one after the other and reads ahead
// on each.)
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "host/output_file.h"
#include "pc/frame.h"

namespace host {

struct RecordedAudioFormat {
  int sample_rate = 0;  // signed 16-bit little-endian samples, channels interleaved
  int channels = 0;
};

// Appends the music from where the last call stopped up to virtual time `until`, from virtual
// time 0 at the first call, silence included. What a source falls short by the recorder fills
// with silence, so the sound stays in step with the picture.
using AudioUntil = std::function<void(pc::Dots until, std::vector<std::int16_t>& samples)>;

// ffmpeg's command lines. File names are arguments of their own, behind "file:" so that ffmpeg
// takes them as plain files even when they start with '-' or look like a URL.
std::vector<std::string> FfmpegPictureArguments(const std::string& path);
std::vector<std::string> FfmpegJoinArguments(const std::string& picture, const std::string& sound,
                                             RecordedAudioFormat format, const std::string& path);

class VideoRecorder : public pc::FrameSink {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 400;

  ~VideoRecorder() override;

  // Without `audio_until`, a silent video.
  bool Start(const std::string& path, RecordedAudioFormat format, AudioUntil audio_until,
             std::string& error);
  // Throws std::runtime_error once ffmpeg has stopped taking the picture or the sound cannot
  // be stored.
  void SubmitFrame(const pc::Frame& frame) override;
  // Ends the recording and puts the video at FILE; false (and `error` set, naming FILE) when
  // that failed, and then nothing is left behind.
  bool Finish(std::string& error);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  PrivateDirectory work_;  // first in, last out: removed once ffmpeg has let go of it
  ChildProcess ffmpeg_;
  AudioUntil audio_until_;
  RecordedAudioFormat format_;
  std::unique_ptr<std::FILE, FileCloser> sound_;
  std::string path_, picture_path_, sound_path_, video_path_;
  std::vector<std::uint8_t> rgb_;
  std::vector<std::int16_t> samples_;
  std::uint64_t samples_written_ = 0;  // all channels
  bool output_started_ = false;
  std::uint64_t output_start_ = 0;  // where on the source's axis the sound track begins
  std::uint64_t source_ = 0;        // samples taken from the source so far
  bool started_ = false;
};

}  // namespace host
