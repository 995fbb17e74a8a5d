#include "browser/page_sink.h"

#include <emscripten/emscripten.h>

#include <chrono>

#include "browser/page_bridge.h"

namespace browser {
namespace {

constexpr int kHiddenPollMs = 100;
constexpr std::uint64_t kFramesBetweenYields = 64;  // an unpaced run still lets the page breathe

host::WallTime PageNow() {
  return std::chrono::duration_cast<host::WallTime>(
      std::chrono::duration<double, std::milli>(emscripten_get_now()));
}

double ToMs(host::WallTime t) { return std::chrono::duration<double, std::milli>(t).count(); }

}  // namespace

// Virtual time 0 is the run's start, which is now.
PageSink::PageSink(pc::Machine& machine, pc::FmMusicDevice* music,
                   std::optional<std::uint64_t> stop_at)
    : machine_(machine), music_(music), stop_at_(stop_at), pacer_(PageNow(), 0) {}

void PageSink::SubmitFrame(const pc::Frame& frame) {
  if (stop_at_) {
    if (frame.number == *stop_at_) {
      Present(frame, ToMs(PageNow()));
      machine_.RequestHalt();
    } else if (frame.number % kFramesBetweenYields == 0) {
      emscripten_sleep(0);
    }
    return;
  }
  // The pacer finds the frame overdue after a pause and moves its anchor: no catching up.
  while (PageHidden()) emscripten_sleep(kHiddenPollMs);
  const host::WallTime due = pacer_.Deadline(frame.time, PageNow());
  const double wait_ms = ToMs(due - PageNow());
  if (wait_ms >= 1.0) emscripten_sleep(static_cast<unsigned>(wait_ms));
  QueueMusic(frame, ToMs(due));
  Present(frame, ToMs(due));
}

void PageSink::Present(const pc::Frame& frame, double due_ms) {
  rgba_.resize(frame.pixels.size() * 4);
  std::uint8_t* out = rgba_.data();
  for (const std::uint32_t pixel : frame.pixels) {
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
    *out++ = 0xFF;
  }
  PagePresentFrame(rgba_.data(), frame.width, frame.height, frame.number, due_ms);
}

void PageSink::QueueMusic(const pc::Frame& frame, double due_ms) {
  if (music_ == nullptr) return;
  const std::uint64_t first = music_->SampleClock();
  samples_.clear();
  music_->RenderUntil(frame.time, samples_);
  if (samples_.empty() || !music_->EverPlayed()) return;
  // The first sample's place on the page's clock, counted back from the frame's.
  const double frame_ms = static_cast<double>(frame.time) * 1000.0 / pc::kDotClockHz;
  const double first_ms = static_cast<double>(first) * 1000.0 / pc::FmMusicDevice::kSampleRate;
  PageQueueSound(samples_.data(), samples_.size(), first, due_ms - (frame_ms - first_ms));
}

}  // namespace browser
