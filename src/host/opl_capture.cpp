#include "host/opl_capture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "host/dro_file.h"
#include "host/scene_start.h"
#include "pc/music_port.h"

namespace host {
namespace {

constexpr std::uint64_t kRate = pc::FmMusicDevice::kSampleRate;

// Samples of the music's axis to whole milliseconds, to the nearest.
std::uint64_t Milliseconds(std::uint64_t samples) { return (samples * 1000 + kRate / 2) / kRate; }

}  // namespace

OplCapture::OplCapture() { pc::AttachMusicDevice(&music_); }

OplCapture::~OplCapture() { pc::DetachMusicDevice(&music_); }

void OplCapture::OplWrite(std::uint64_t sample, std::uint8_t reg, std::uint8_t value) {
  writes_.push_back({sample, reg, value});
}

void OplCapture::RenderTo(pc::Dots time) {
  silence_.clear();
  music_.RenderUntil(time, silence_);
}

void OplCapture::SubmitFrame(const pc::Frame& frame) {
  if (!output_start_) output_start_ = pc::FmMusicDevice::SampleAt(FrameStart(frame.number));
  RenderTo(frame.time);
}

bool OplCapture::Open(const std::string& path, std::string& error) {
  return file_.Open(path, error);
}

bool OplCapture::Finish(pc::Dots end, std::string& error) {
  RenderTo(end);
  pc::DetachMusicDevice(&music_);
  // Time 0 of the capture is where the music first started, or the output's start when that
  // comes later; without music the capture is empty.
  std::optional<std::uint64_t> start = music_.FirstPlaySample();
  if (start && output_start_) start = std::max(*start, *output_start_);
  std::vector<TimedOplWrite> timed;
  timed.reserve(writes_.size());
  // What was written before the start stands in the registers, set all at once at time 0.
  std::array<std::optional<std::uint8_t>, 256> before{};
  const std::uint64_t origin = start.value_or(0);
  std::size_t w = 0;
  for (; w < writes_.size() && writes_[w].sample < origin; ++w) {
    before[writes_[w].reg] = writes_[w].value;
  }
  for (std::size_t reg = 0; reg < before.size(); ++reg) {
    if (before[reg]) timed.push_back({0, static_cast<std::uint8_t>(reg), *before[reg]});
  }
  for (; w < writes_.size(); ++w) {
    timed.push_back({Milliseconds(writes_[w].sample - origin), writes_[w].reg, writes_[w].value});
  }
  const std::uint64_t length = start ? Milliseconds(music_.SampleClock() - origin) : 0;
  std::vector<std::uint8_t> bytes;
  if (!EncodeDro(timed, length, bytes, error)) return false;
  // A short write shows again, with its reason, in the commit's flush.
  std::fwrite(bytes.data(), 1, bytes.size(), file_.stream());
  return file_.Commit(error);
}

}  // namespace host
