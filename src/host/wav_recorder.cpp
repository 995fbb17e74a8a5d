#include "host/wav_recorder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "host/scene_start.h"
#include "pc/music_port.h"

namespace host {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kBytesPerSample = 2;

void PutLe(std::uint8_t* at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A canonical PCM header: RIFF, "fmt " for 16-bit mono, then the "data" chunk.
std::array<std::uint8_t, kHeaderBytes> WavHeader(std::uint64_t samples) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples * kBytesPerSample);
  const std::uint32_t rate = pc::FmMusicDevice::kSampleRate;
  std::array<std::uint8_t, kHeaderBytes> h{
      'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0,   0,   0, 0, 0, 0,
      0,   0,   0,   0,   0, 0, 0, 0, 0,   0,   0,   0,   0,   0,   'd', 'a', 't', 'a', 0, 0, 0, 0};
  PutLe(&h[4], kHeaderBytes - 8 + data_bytes, 4);
  PutLe(&h[16], 16, 4);  // fmt chunk size
  PutLe(&h[20], 1, 2);   // PCM
  PutLe(&h[22], 1, 2);   // mono
  PutLe(&h[24], rate, 4);
  PutLe(&h[28], rate * kBytesPerSample, 4);  // bytes per second
  PutLe(&h[32], kBytesPerSample, 2);         // block align
  PutLe(&h[34], 16, 2);                      // bits per sample
  PutLe(&h[40], data_bytes, 4);
  return h;
}

}  // namespace

WavRecorder::WavRecorder(const std::string& path, pc::FrameSink* next)
    : path_(path), next_(next), file_(std::fopen(path.c_str(), "wb")) {
  const auto header = WavHeader(0);
  if (!file_ || std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) {
    std::fprintf(stderr, "quorbel: cannot write %s\n", path.c_str());
    file_.reset();
    return;
  }
  pc::AttachMusicDevice(&music_);
}

WavRecorder::~WavRecorder() { pc::DetachMusicDevice(&music_); }

void WavRecorder::RenderTo(pc::Dots time) {
  if (!file_) return;
  buffer_.clear();
  const std::uint64_t first = music_.SampleClock();
  music_.RenderUntil(time, buffer_);
  // The file begins with the music, or with the output's first frame when that comes later:
  // what came before is left out.
  const std::optional<std::uint64_t> play = music_.FirstPlaySample();
  if (!play) return;
  const std::uint64_t start = std::max(*play, output_start_sample_);
  if (start >= first + buffer_.size()) return;
  const std::size_t skip = static_cast<std::size_t>(start > first ? start - first : 0);
  const std::size_t count = buffer_.size() - skip;
  // Samples go out as they lie in memory: the file is little-endian, as is the machine.
  static_assert(std::endian::native == std::endian::little && sizeof(std::int16_t) == 2);
  if (std::fwrite(buffer_.data() + skip, kBytesPerSample, count, file_.get()) != count) {
    failed_ = true;
  }
  samples_ += count;
}

void WavRecorder::SubmitFrame(const pc::Frame& frame) {
  if (!output_started_) {
    output_started_ = true;
    output_start_sample_ = pc::FmMusicDevice::SampleAt(FrameStart(frame.number));
  }
  RenderTo(frame.time);
  if (next_ != nullptr) next_->SubmitFrame(frame);
}

bool WavRecorder::Finish(pc::Dots end) {
  if (!file_) return false;
  RenderTo(end);
  const auto header = WavHeader(samples_);
  if (std::fseek(file_.get(), 0, SEEK_SET) != 0 ||
      std::fwrite(header.data(), 1, header.size(), file_.get()) != header.size()) {
    failed_ = true;
  }
  if (std::fclose(file_.release()) != 0) failed_ = true;
  pc::DetachMusicDevice(&music_);
  if (failed_) std::fprintf(stderr, "quorbel: cannot write %s\n", path_.c_str());
  return !failed_;
}

}  // namespace host
