#include "host/video_recorder.h"

#include <stdexcept>
#include <utility>

namespace host {

std::vector<std::string> FfmpegArguments(const std::string& path,
                                         const RecordedAudioFormat* audio) {
  std::vector<std::string> args = {
      "ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
      // The picture on standard input; 25.175 MHz over 359200 dots a frame: 70.086 Hz exactly.
      "-f", "rawvideo", "-pixel_format", "rgb24", "-video_size", "640x400",
      "-framerate", "25175000/359200", "-thread_queue_size", "64", "-i", "pipe:0"};
  if (audio != nullptr) {
    const std::string rate = std::to_string(audio->sample_rate);
    const std::string channels = std::to_string(audio->channels);
    // No probing of the sound: it comes at the picture's pace, and ffmpeg reading seconds of
    // it ahead while the picture's pipe is full would wait for ever.
    const std::vector<std::string> input = {"-probesize", "32", "-analyzeduration", "0",
                                            "-f", "s16le", "-ar", rate, "-ac", channels,
                                            "-thread_queue_size", "1024", "-i", "pipe:3"};
    args.insert(args.end(), input.begin(), input.end());
  }
  const std::vector<std::string> output = {"-aspect", "4:3", "-pix_fmt", "yuv420p", "file:" + path};
  args.insert(args.end(), output.begin(), output.end());
  return args;
}

bool VideoRecorder::Start(const std::string& path, RecordedAudioFormat format,
                          AudioUntil audio_until, std::string& error) {
  path_ = path;
  audio_until_ = std::move(audio_until);
  const std::vector<std::string> args = FfmpegArguments(path, audio_until_ ? &format : nullptr);
  if (!ffmpeg_.Start(args, audio_until_ ? 1 : 0, error)) {
    error = "cannot start ffmpeg for " + path + ": " + error;
    return false;
  }
  rgb_.resize(static_cast<std::size_t>(kWidth) * kHeight * 3);
  return true;
}

void VideoRecorder::SubmitFrame(const pc::Frame& frame) {
  // The music up to the end of this frame goes first, so ffmpeg never waits for sound while
  // we wait for it to take the picture.
  if (audio_until_) {
    samples_.clear();
    audio_until_(frame.time, samples_);
    if (!samples_.empty() &&
        !ffmpeg_.Write(1, samples_.data(), samples_.size() * sizeof(std::int16_t))) {
      throw std::runtime_error("ffmpeg stopped taking the sound for " + path_);
    }
  }
  const int repeat = frame.width > 0 ? kWidth / frame.width : 1;
  std::uint8_t* out = rgb_.data();
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      std::uint32_t pixel = 0;
      if (y < frame.height && repeat > 0 && x / repeat < frame.width) {
        pixel = frame.pixels[static_cast<std::size_t>(y) * frame.width + x / repeat];
      }
      *out++ = static_cast<std::uint8_t>(pixel >> 16);
      *out++ = static_cast<std::uint8_t>(pixel >> 8);
      *out++ = static_cast<std::uint8_t>(pixel);
    }
  }
  if (!ffmpeg_.Write(0, rgb_.data(), rgb_.size())) {
    throw std::runtime_error("ffmpeg stopped taking the picture for " + path_);
  }
}

bool VideoRecorder::Finish(std::string& error) {
  const int status = ffmpeg_.Finish();
  if (status != 0) {
    error = "ffmpeg failed to write " + path_;
    return false;
  }
  return true;
}

}  // namespace host
