#include "host/wav_recorder.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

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

WavRecorder::WavRecorder(const std::string& path, pc::FrameSink* next) : path_(path), next_(next) {
  std::string error;
  if (!file_.Open(path, error)) {
    std::fprintf(stderr, "quorbel: %s\n", error.c_str());
    return;
  }
  const auto header = WavHeader(0);
  if (std::fwrite(header.data(), 1, header.size(), file_.stream()) != header.size()) {
    Fail(std::strerror(errno));
    std::fprintf(stderr, "quorbel: %s\n", error_.c_str());
    return;
  }
  pc::AttachMusicDevice(&music_);
  renderer_.emplace([this](pc::Dots until) {
    samples_buffer_.clear();
    const std::uint64_t first = music_.SampleClock();
    music_.RenderUntil(until, samples_buffer_);
    Write(first, samples_buffer_);
  });
}

WavRecorder::~WavRecorder() { pc::DetachMusicDevice(&music_); }

void WavRecorder::Fail(const std::string& reason) {
  file_.Discard();
  error_ = "cannot write " + path_ + ": " + reason + " (nothing kept)";
}

void WavRecorder::FailFromWrite() {
  renderer_->Finish();
  Fail(write_error_);
}

void WavRecorder::RenderTo(pc::Dots time) {
  if (IsOpen()) renderer_->RenderUntil(time);
}

void WavRecorder::Write(std::uint64_t first, const std::vector<std::int16_t>& samples) {
  if (write_failed_.load(std::memory_order_relaxed)) return;
  // The file begins with the music, or with the output's first frame when that comes later:
  // what came before is left out.
  const std::optional<std::uint64_t> play = music_.FirstPlaySample();
  if (!play) return;
  const std::uint64_t start = std::max(*play, output_start_sample_);
  if (start >= first + samples.size()) return;
  const std::size_t skip = static_cast<std::size_t>(start > first ? start - first : 0);
  const std::size_t count = samples.size() - skip;
  // Samples go out as they lie in memory: the file is little-endian, as is the machine.
  static_assert(std::endian::native == std::endian::little && sizeof(std::int16_t) == 2);
  if (std::fwrite(samples.data() + skip, kBytesPerSample, count, file_.stream()) != count) {
    write_error_ = std::strerror(errno);
    write_failed_.store(true, std::memory_order_release);
    return;
  }
  samples_ += count;
}

void WavRecorder::SubmitFrame(const pc::Frame& frame) {
  if (!output_started_) {
    output_started_ = true;
    output_start_sample_ = pc::FmMusicDevice::SampleAt(FrameStart(frame.number));
  }
  RenderTo(frame.time);
  if (IsOpen() && write_failed_.load(std::memory_order_acquire)) FailFromWrite();
  // With nowhere to put the music the recording is lost: the run ends here, with the reason.
  if (!error_.empty()) throw std::runtime_error(std::exchange(error_, {}));
  if (next_ != nullptr) next_->SubmitFrame(frame);
}

bool WavRecorder::Finish(pc::Dots end) {
  // Not open: never opened, or lost during the run, which that failure has already reported.
  if (!IsOpen()) return false;
  RenderTo(end);
  renderer_->Finish();
  if (write_failed_.load(std::memory_order_acquire)) FailFromWrite();
  if (IsOpen()) {
    // The length goes into the header in place, once every sample has reached the file: a
    // full disk shows in the flush, never as a header that disagrees with the data.
    const auto header = WavHeader(samples_);
    std::string error;
    if (std::fflush(file_.stream()) != 0 ||
        pwrite(fileno(file_.stream()), header.data(), header.size(), 0) !=
            static_cast<ssize_t>(header.size())) {
      Fail(std::strerror(errno));
    } else if (!file_.Commit(error)) {
      error_ = error + " (nothing kept)";
    }
  }
  pc::DetachMusicDevice(&music_);
  if (error_.empty()) return true;
  std::fprintf(stderr, "quorbel: %s\n", error_.c_str());
  return false;
}

}  // namespace host
