#include "host/video_recorder.h"

#include <algorithm>
#include <bit>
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

// The output file, last: the bitexact flags (they belong to the file after them) leave out what
// would differ between two runs: version strings, a random Matroska segment UID, the time.
void Output(std::vector<std::string>& args, const std::string& path) {
  args.insert(args.end(), {"-fflags", "+bitexact", "file:" + path});
}

void Append(std::vector<std::string>& args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> FfmpegPictureArguments(const VideoSettings& settings,
                                                const std::string& picture) {
  std::vector<std::string> args = kQuiet;
  // 25.175 MHz over 359200 dots a frame: 70.086 Hz exactly.
  const std::string rate = settings.fps > 0 ? std::to_string(settings.fps) : "25175000/359200";
  if (settings.preset == VideoPreset::kShare) {
    Append(args, {"-f", "image2pipe", "-c:v", "ppm", "-framerate", rate, "-i", "pipe:0"});
    // Square pixels: 320 x 400 five by three, text mode's 640 x 400 two and a half by three.
    // The colours become BT.709 YUV at the frame's own size (cheap, and every pixel whole),
    // are enlarged, and only then is the colour halved in each direction.
    Append(args, {"-vf",
                  "scale=out_color_matrix=bt709:out_range=tv,format=yuv444p,"
                  "scale=1600:1200:flags=neighbor,format=yuv420p,setsar=1",
                  // x264's fastest preset with its two cheap gains back, CABAC and the
                  // deblocking filter: two thirds of the CPU of "superfast" at the same PSNR
                  // and a fifth more bytes, measured on the plasma.
                  "-c:v", "libx264", "-preset", "ultrafast", "-x264-params",
                  "cabac=1:deblock=0,0", "-crf", "17",
                  // No B-frames: no reordering delay, so the picture starts at 0 without an
                  // edit list.
                  "-bf", "0", "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc",
                  "bt709", "-color_range", "tv"});
  } else {
    // Each pixel kept, shown at 4:3. Sixteen slices, whatever the machine, so that the file
    // does not depend on its cores.
    Append(args, {"-f", "rawvideo", "-pixel_format", "bgr0", "-video_size", "640x400",
                  "-framerate", rate, "-i", "pipe:0", "-vf", "setsar=5/6", "-c:v", "ffv1",
                  "-level", "3", "-slices", "16", "-slicecrc", "1"});
  }
  Append(args, {"-flags:v", "+bitexact"});
  Output(args, picture);
  return args;
}

std::vector<std::string> FfmpegJoinArguments(const VideoSettings& settings,
                                             const std::string& picture, const std::string& sound,
                                             RecordedAudioFormat format, const std::string& path) {
  std::vector<std::string> args = kQuiet;
  Append(args, {"-i", "file:" + picture});
  if (!sound.empty()) {
    Append(args, {"-f", "s16le", "-ar", std::to_string(format.sample_rate), "-ac",
                  std::to_string(format.channels), "-i", "file:" + sound});
  }
  Append(args, {"-map", "0:v:0", "-c:v", "copy", "-map_metadata", "-1"});
  if (!sound.empty()) {
    Append(args, {"-map", "1:a:0", "-flags:a", "+bitexact"});
    if (settings.preset == VideoPreset::kShare) {
      // AAC's decoders play 1024 samples of encoder delay first, which only an edit list
      // would skip: the track leaves out its first 1024 samples instead, so that every sample
      // after them sounds at its own moment. (A run's first 30 ms are silence.)
      Append(args, {"-af", "aresample=48000,atrim=start_sample=1024,asetpts=N/SR/TB", "-ac", "2",
                    "-c:a", "aac", "-b:a", "192k"});
    } else {
      Append(args, {"-c:a", "flac"});
    }
  }
  // MP4 and QuickTime only (other muxers pass them by): the index at the front, no edit list.
  if (settings.preset == VideoPreset::kShare) {
    Append(args, {"-movflags", "+faststart", "-use_editlist", "0"});
  }
  Output(args, path);
  return args;
}

std::uint64_t TimesShown(std::uint64_t index, int fps) {
  if (fps <= 0) return 1;
  // Output frame k falls at k / fps seconds; frame `index` is on screen from index to
  // index + 1 frame periods. Counts of output frames before each end, in whole dots x fps.
  const auto before = [fps](std::uint64_t frames) {
    const std::uint64_t span = frames * pc::kFrameDots * static_cast<std::uint64_t>(fps);
    return (span + pc::kDotClockHz - 1) / pc::kDotClockHz;
  };
  return before(index + 1) - before(index);
}

// Without Finish the recording is abandoned: nothing of it is kept.
VideoRecorder::~VideoRecorder() {
  if (started_) ffmpeg_.Kill();
}

bool VideoRecorder::Start(const std::string& path, const VideoSettings& settings,
                          RecordedAudioFormat format, AudioUntil audio_until, std::string& error) {
  path_ = path;
  settings_ = settings;
  format_ = format;
  audio_until_ = std::move(audio_until);
  if (const std::string problem = ReplaceableProblem(path); !problem.empty()) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  // ffmpeg opens its files by name (and overwrites them): only in a directory of our own can
  // no one else have put something at those names.
  if (!work_.Make(path, error)) return false;
  // The extension of FILE, so that ffmpeg picks the same container.
  video_path_ = work_.File("video" + std::filesystem::path(path).extension().string());
  picture_path_ = work_.File("picture.nut");
  if (audio_until_) sound_path_ = work_.File("sound.raw");
  if (!Probe(error)) return false;
  if (audio_until_) {
    sound_.reset(std::fopen(sound_path_.c_str(), "wbxe"));
    if (!sound_) {
      error = "cannot write the sound of " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  if (!ffmpeg_.Start(FfmpegPictureArguments(settings_, picture_path_), error)) {
    error = "cannot start ffmpeg for " + path + ": " + error;
    return false;
  }
  started_ = true;
  if (audio_until_) sound_thread_.emplace([this](pc::Dots until) { WriteSoundUntil(until); });
  return true;
}

bool VideoRecorder::Probe(std::string& error) {
  const char* const preset = settings_.preset == VideoPreset::kShare
                                 ? "the share preset (H.264 and AAC)"
                                 : "the archive preset (FFV1 and FLAC)";
  const std::string refused = "ffmpeg cannot write " + path_ + " with " + preset;
  ChildProcess picture;
  if (!picture.Start(FfmpegPictureArguments(settings_, picture_path_), error)) {
    error = "cannot start ffmpeg for " + path_ + ": " + error;
    return false;
  }
  pc::Frame black;
  black.width = 320;
  black.height = 400;
  black.pixels.assign(320 * 400, 0);
  Encode(black);
  if (!picture.Write(picture_.data(), picture_.size()) || picture.Finish() != 0) {
    error = refused;
    return false;
  }
  if (audio_until_) {
    std::unique_ptr<std::FILE, FileCloser> sound(std::fopen(sound_path_.c_str(), "wbxe"));
    const std::vector<std::int16_t> silence(static_cast<std::size_t>(format_.channels) * 4096, 0);
    if (!sound || std::fwrite(silence.data(), sizeof(std::int16_t), silence.size(), sound.get()) !=
                      silence.size() ||
        std::fclose(sound.release()) != 0) {
      error = "cannot write the sound of " + path_ + ": " + std::strerror(errno);
      return false;
    }
  }
  const bool joined = Join(error);
  std::error_code ignored;
  for (const std::string& file : {picture_path_, sound_path_, video_path_}) {
    if (!file.empty()) std::filesystem::remove(file, ignored);
  }
  if (!joined) error = refused;
  return joined;
}

bool VideoRecorder::Join(std::string& error) {
  ChildProcess join;
  return join.Start(FfmpegJoinArguments(settings_, picture_path_, sound_path_, format_, video_path_),
                    error) &&
         join.Finish() == 0;
}

void VideoRecorder::Encode(const pc::Frame& frame) {
  const std::size_t pixels = static_cast<std::size_t>(frame.width) * frame.height;
  if (settings_.preset == VideoPreset::kArchive) {
    // bgr0 is a 0xRRGGBB pixel as it lies in memory on this little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    constexpr int kWidth = 640, kHeight = 400;
    const int repeat = frame.width > 0 && frame.width <= kWidth ? kWidth / frame.width : 1;
    picture_.assign(std::size_t{4} * kWidth * kHeight, 0);
    for (int y = 0; y < std::min(frame.height, kHeight); ++y) {
      const std::uint32_t* in = &frame.pixels[static_cast<std::size_t>(y) * frame.width];
      std::uint8_t* out = &picture_[std::size_t{4} * kWidth * y];
      for (int x = 0; x < std::min(frame.width * repeat, kWidth); ++x) {
        std::memcpy(out + 4 * x, &in[x / repeat], 4);
      }
    }
    return;
  }
  // A binary PPM: its header, then the pixels as R, G, B bytes. ffmpeg reads the pipe in blocks
  // of 4096 bytes and cannot parse a header split between two: a comment pads each image to
  // whole blocks, so that every header begins one.
  constexpr std::size_t kBlock = 4096;
  const std::string size = std::to_string(frame.width) + " " + std::to_string(frame.height);
  const std::size_t bare = std::string("P6\n#\n").size() + size.size() + std::string("\n255\n").size();
  const std::size_t padding = (kBlock - (bare + 3 * pixels) % kBlock) % kBlock;
  const std::string header = "P6\n#" + std::string(padding, ' ') + "\n" + size + "\n255\n";
  picture_.resize(header.size() + 3 * pixels);
  std::copy(header.begin(), header.end(), picture_.begin());
  std::uint8_t* out = picture_.data() + header.size();
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint32_t pixel = frame.pixels[i];
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
  }
}

std::uint64_t VideoRecorder::SamplesAt(pc::Dots time) const {
  return time * static_cast<std::uint64_t>(format_.sample_rate) / pc::kDotClockHz *
         static_cast<std::uint64_t>(format_.channels);
}

void VideoRecorder::WriteSoundUntil(pc::Dots until) {
  if (sound_failed_.load(std::memory_order_relaxed)) return;
  samples_.clear();
  audio_until_(until, samples_);
  const std::uint64_t drop =
      std::min<std::uint64_t>(samples_.size(), output_start_ - std::min(output_start_, source_));
  source_ += samples_.size();
  samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop));
  // Whatever the music source falls short by is silence.
  const std::uint64_t due = SamplesAt(until) - output_start_;
  const std::uint64_t have = samples_written_ + samples_.size();
  if (have < due) samples_.insert(samples_.begin(), due - have, 0);
  samples_written_ += samples_.size();
  // Little-endian in memory, as the raw sound input expects.
  if (std::fwrite(samples_.data(), sizeof(std::int16_t), samples_.size(), sound_.get()) !=
      samples_.size()) {
    sound_error_ = "cannot write the sound of " + path_ + ": " + std::strerror(errno);
    sound_failed_.store(true, std::memory_order_release);
  }
}

void VideoRecorder::SubmitFrame(const pc::Frame& frame) {
  if (audio_until_) {
    // The sound track starts where the picture does, at the first frame's start: the music
    // before it is rendered (the run goes through it) and dropped.
    if (!output_started_) {
      output_started_ = true;
      output_start_ = SamplesAt(FrameStart(frame.number));
    }
    sound_thread_->RenderUntil(frame.time);
    if (sound_failed_.load(std::memory_order_acquire)) {
      sound_thread_->Finish();
      throw std::runtime_error(sound_error_);
    }
  }
  if (!first_frame_) first_frame_ = frame.number;
  const std::uint64_t times = TimesShown(frame.number - *first_frame_, settings_.fps);
  if (times == 0) return;
  Encode(frame);
  for (std::uint64_t i = 0; i < times; ++i) {
    if (!ffmpeg_.Write(picture_.data(), picture_.size())) {
      throw std::runtime_error("ffmpeg stopped taking the picture for " + path_);
    }
  }
}

bool VideoRecorder::Finish(std::string& error) {
  if (!started_) return false;
  started_ = false;
  if (sound_thread_) sound_thread_->Finish();
  bool ok = ffmpeg_.Finish() == 0;
  if (!ok) error = "ffmpeg failed to write " + path_;
  if (ok && sound_failed_.load(std::memory_order_acquire)) {
    ok = false;
    error = sound_error_;
  }
  if (ok && sound_) {
    ok = std::fclose(sound_.release()) == 0;
    if (!ok) error = "cannot write the sound of " + path_ + ": " + std::strerror(errno);
  }
  if (ok) {
    ok = Join(error);
    if (!ok) error = "ffmpeg failed to join picture and sound into " + path_;
  }
  if (ok) ok = MoveIntoPlace(video_path_, path_, error);
  sound_.reset();
  work_.Remove();
  return ok;
}

}  // namespace host
