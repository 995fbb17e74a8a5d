#include "host/video_recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "host/scene_start.h"

namespace host {
namespace {

// -y: ffmpeg writes only into the recorder's private directory, where nothing else can be.
const std::vector<std::string> kQuiet = {"ffmpeg", "-hide_banner", "-loglevel",
                                         "error",  "-nostdin",     "-y"};

}  // namespace

std::vector<std::string> FfmpegPictureArguments(const std::string& path) {
  std::vector<std::string> args = kQuiet;
  const std::vector<std::string> rest = {
      // The picture on standard input; 25.175 MHz over 359200 dots a frame: 70.086 Hz exactly.
      "-f",      "rawvideo",   "-pixel_format",   "rgb24",   "-video_size",
      "640x400", "-framerate", "25175000/359200", "-i",      "pipe:0",
      "-aspect", "4:3",        "-pix_fmt",        "yuv420p", "file:" + path};
  args.insert(args.end(), rest.begin(), rest.end());
  return args;
}

std::vector<std::string> FfmpegJoinArguments(const std::string& picture, const std::string& sound,
                                             RecordedAudioFormat format, const std::string& path) {
  std::vector<std::string> args = kQuiet;
  const std::vector<std::string> rest = {"-i",          "file:" + picture,
                                         "-f",          "s16le",
                                         "-ar",         std::to_string(format.sample_rate),
                                         "-ac",         std::to_string(format.channels),
                                         "-i",          "file:" + sound,
                                         "-map",        "0:v:0",
                                         "-map",        "1:a:0",
                                         "-c:v",        "copy",
                                         "file:" + path};
  args.insert(args.end(), rest.begin(), rest.end());
  return args;
}

VideoRecorder::~VideoRecorder() {
  if (started_) ffmpeg_.Finish();
}

bool VideoRecorder::Start(const std::string& path, RecordedAudioFormat format,
                          AudioUntil audio_until, std::string& error) {
  path_ = path;
  format_ = format;
  audio_until_ = std::move(audio_until);
  if (const std::string problem = ReplaceableProblem(path); !problem.empty()) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  // ffmpeg opens its files by name (and overwrites them): only in a directory of our own can
  // no one else have put something at those names.
  if (!work_.Make(path, error)) return false;
  // The extension of FILE, so that ffmpeg picks the same format.
  const std::string extension = std::filesystem::path(path).extension().string();
  video_path_ = work_.File("video" + extension);
  picture_path_ = video_path_;
  if (audio_until_) {
    picture_path_ = work_.File("picture" + extension);
    sound_path_ = work_.File("sound.raw");
    sound_.reset(std::fopen(sound_path_.c_str(), "wbx"));
    if (!sound_) {
      error = "cannot write the sound of " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  if (!ffmpeg_.Start(FfmpegPictureArguments(picture_path_), error)) {
    error = "cannot start ffmpeg for " + path + ": " + error;
    return false;
  }
  started_ = true;
  rgb_.resize(static_cast<std::size_t>(kWidth) * kHeight * 3);
  return true;
}

void VideoRecorder::SubmitFrame(const pc::Frame& frame) {
  if (audio_until_) {
    const auto samples_at = [this](pc::Dots time) {
      return time * static_cast<std::uint64_t>(format_.sample_rate) / pc::kDotClockHz *
             static_cast<std::uint64_t>(format_.channels);
    };
    // The sound track starts where the picture does, at the first frame's start: the music
    // before it is rendered (the run goes through it) and dropped.
    if (!output_started_) {
      output_started_ = true;
      output_start_ = samples_at(FrameStart(frame.number));
    }
    samples_.clear();
    audio_until_(frame.time, samples_);
    const std::uint64_t drop =
        std::min<std::uint64_t>(samples_.size(), output_start_ - std::min(output_start_, source_));
    source_ += samples_.size();
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
    // Whatever the music source falls short by is silence.
    const std::uint64_t due = samples_at(frame.time) - output_start_;
    const std::uint64_t have = samples_written_ + samples_.size();
    if (have < due) samples_.insert(samples_.begin(), due - have, 0);
    samples_written_ += samples_.size();
    // Little-endian in memory, as the raw sound input expects.
    if (std::fwrite(samples_.data(), sizeof(std::int16_t), samples_.size(), sound_.get()) !=
        samples_.size()) {
      throw std::runtime_error("cannot write the sound of " + path_ + ": " + std::strerror(errno));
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
  if (!ffmpeg_.Write(rgb_.data(), rgb_.size())) {
    throw std::runtime_error("ffmpeg stopped taking the picture for " + path_);
  }
}

bool VideoRecorder::Finish(std::string& error) {
  if (!started_) return false;
  started_ = false;
  bool ok = ffmpeg_.Finish() == 0;
  if (!ok) error = "ffmpeg failed to write " + path_;
  if (ok && sound_) {
    ok = std::fclose(sound_.release()) == 0;
    if (!ok) error = "cannot write the sound of " + path_ + ": " + std::strerror(errno);
  }
  if (ok && audio_until_) {
    ChildProcess join;
    ok = join.Start(FfmpegJoinArguments(picture_path_, sound_path_, format_, video_path_), error) &&
         join.Finish() == 0;
    if (!ok) error = "ffmpeg failed to join picture and sound into " + path_;
  }
  if (ok) ok = MoveIntoPlace(video_path_, path_, error);
  sound_.reset();
  work_.Remove();
  return ok;
}

}  // namespace host
