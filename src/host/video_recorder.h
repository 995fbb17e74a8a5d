#pragma once
// Headless: picture and music recorded with ffmpeg into FILE, in the container its extension
// names, with one of two presets:
//   share    1600 x 1200, square pixels, each graphics pixel 5 x 3 (nearest neighbour); H.264
//            (x264, CRF 17, yuv420p, BT.709) and AAC 48 kHz stereo 192 kb/s; for MP4 the index
//            at the front and no edit list.
//   archive  640 x 400 stored with its 4:3 display aspect, each graphics pixel 2 x 1; FFV1 and
//            FLAC at the chip's rate: lossless, for Matroska.
// For the share preset frames go to ffmpeg as they are, one PPM image each: graphics frames
// 320 x 400, text-mode frames 640 x 400. Each image carries its own size, so one stream holds
// both exactly, and ffmpeg enlarges each to 1600 x 1200. For the archive they go as raw 640 x 400
// frames in FFV1's own pixel format (graphics pixels doubled here, text mode as it is), so that
// ffmpeg does nothing but encode: its one filter thread, not FFV1, was the bound. They go at the
// machine's exact rate, 25175000/359200 frames per second, or at a rate asked for, where each
// output frame is the one on screen at its moment. Two runs with the same options give the
// same file, byte for byte.
//
// The picture streams to ffmpeg while the demo runs; the music, rendered on a thread of its own
// beside the picture, goes to a file beside it and is joined to the picture when the run ends. Both, and the joined video, live in a private
// directory beside FILE until the video is complete; then it is renamed to FILE. (Feeding ffmpeg
// both at once through two pipes can stall: it opens its inputs one after the other and reads ahead
// on each.)
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/child_process.h"
#include "host/music_render_thread.h"
#include "host/options.h"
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

struct VideoSettings {
  VideoPreset preset = VideoPreset::kShare;
  int fps = 0;  // 0: the machine's own rate
};

// ffmpeg's command lines: the picture from standard input into a NUT file of the preset's
// codec, then that joined with the raw sound (when there is sound) into the final container.
// File names are arguments of their own, behind "file:" so that ffmpeg takes them as plain
// files even when they start with '-' or look like a URL.
std::vector<std::string> FfmpegPictureArguments(const VideoSettings& settings,
                                                const std::string& picture);
std::vector<std::string> FfmpegJoinArguments(const VideoSettings& settings,
                                             const std::string& picture, const std::string& sound,
                                             RecordedAudioFormat format, const std::string& path);

// How many times the frame `index` frames after the first goes into a video at `fps` frames per
// second (0: the machine's rate, always once): the output frames whose moment falls while it
// is on screen.
std::uint64_t TimesShown(std::uint64_t index, int fps);

class VideoRecorder : public pc::FrameSink {
 public:
  ~VideoRecorder() override;

  // Without `audio_until`, a silent video. Tries the preset on one frame first: false, with
  // `error` set, when ffmpeg cannot write it into FILE's container (or at all).
  bool Start(const std::string& path, const VideoSettings& settings, RecordedAudioFormat format,
             AudioUntil audio_until, std::string& error);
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
  // Both steps on one black frame and a moment of silence, into the private directory.
  bool Probe(std::string& error);
  // The picture step's input for one frame, into `picture_`.
  void Encode(const pc::Frame& frame);
  // The join, into `video_path_`.
  bool Join(std::string& error);
  // Where a clock reading falls on the sound's axis, all channels counted.
  std::uint64_t SamplesAt(pc::Dots time) const;
  // On the music's thread: the sound up to `until`, into the sound file.
  void WriteSoundUntil(pc::Dots until);

  PrivateDirectory work_;  // first in, last out: removed once ffmpeg has let go of it
  ChildProcess ffmpeg_;
  AudioUntil audio_until_;
  RecordedAudioFormat format_;
  std::unique_ptr<std::FILE, FileCloser> sound_;
  std::string path_, picture_path_, sound_path_, video_path_;
  VideoSettings settings_;
  std::vector<std::uint8_t> picture_;
  std::optional<std::uint64_t> first_frame_;
  std::vector<std::int16_t> samples_;
  std::uint64_t samples_written_ = 0;  // all channels
  bool output_started_ = false;
  std::uint64_t output_start_ = 0;  // where on the source's axis the sound track begins
  std::uint64_t source_ = 0;        // samples taken from the source so far
  bool started_ = false;
  std::string sound_error_;  // the music's thread's, until it has failed and is finished
  std::atomic<bool> sound_failed_{false};
  std::optional<MusicRenderThread> sound_thread_;  // last: stops before the rest goes
};

}  // namespace host
