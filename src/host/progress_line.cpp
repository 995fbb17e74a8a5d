/*
 * Passes frames on to the next sink while counting them, and shows the count as one terminal line
 * that is rewritten in place. SubmitFrame only stores to an atomic counter, which Update and
 * Finish read when they print. Update limits how often the line is drawn; Finish draws it
 * regardless and ends it with a newline.
 */
#include "host/progress_line.h"

#include <unistd.h>

#include <algorithm>

namespace host {

std::string ProgressText(std::string_view scene, std::uint64_t frame, std::optional<int> percent,
                         double speed) {
  char tail[64];
  std::snprintf(tail, sizeof tail, "  frame %llu", static_cast<unsigned long long>(frame));
  std::string text = std::string(scene) + tail;
  if (percent) {
    std::snprintf(tail, sizeof tail, "  %d%%", *percent);
    text += tail;
  }
  std::snprintf(tail, sizeof tail, "  %.1fx real time", speed);
  return text + tail;
}

// Unless `out` is a terminal, out_ stays null and Print does nothing, which keeps control
// sequences out of redirected output.
ProgressLine::ProgressLine(pc::FrameSink* next, std::FILE* out)
    : next_(next), out_(out != nullptr && isatty(fileno(out)) ? out : nullptr) {}

void ProgressLine::SubmitFrame(const pc::Frame& frame) {
  // Frame numbers start at 0, so this is a count; Print subtracts 1 to show the number again.
  frames_.store(frame.number + 1, std::memory_order_relaxed);
  next_->SubmitFrame(frame);
}

void ProgressLine::Update(std::string_view scene, std::optional<std::uint64_t> first_frame,
                          std::optional<std::uint64_t> end_frame) {
  const auto now = std::chrono::steady_clock::now();
  // Speed is measured afresh, once, from where output begins, so the frames run before it do not
  // count.
  if (first_frame && !output_seen_) {
    output_seen_ = true;
    since_ = now;
    frames_since_ = frames_.load(std::memory_order_relaxed);
  }
  // A few times a second is enough for a person, and keeps the terminal's work small.
  if (now - printed_ < std::chrono::milliseconds(250)) return;
  printed_ = now;
  Print(scene, first_frame, end_frame, "");
}

void ProgressLine::Finish(std::string_view scene, std::optional<std::uint64_t> first_frame,
                          std::optional<std::uint64_t> end_frame) {
  Print(scene, first_frame, end_frame, "\n");
}

void ProgressLine::Print(std::string_view scene, std::optional<std::uint64_t> first_frame,
                         std::optional<std::uint64_t> end_frame, const char* end) {
  if (out_ == nullptr) return;
  const std::uint64_t frames = frames_.load(std::memory_order_relaxed);
  std::optional<int> percent;
  // These tests rule out a division by zero and unsigned wrap-around. With first 100, end 300 and
  // 150 frames, the result is 50 * 100 / 200 = 25%.
  if (first_frame && end_frame && *end_frame > *first_frame && frames >= *first_frame) {
    percent = static_cast<int>(
        std::min<std::uint64_t>(100, (frames - *first_frame) * 100 / (*end_frame - *first_frame)));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - since_).count();
  // Frames become virtual seconds, then a ratio: ten seconds' worth in two wall seconds shows as
  // 5.0x.
  const double speed =
      wall > 0 ? static_cast<double>(frames - frames_since_) / pc::kFramesPerSecond / wall : 0;
  // Back to the line's start, the text, and the rest of the old line cleared.
  std::fprintf(out_, "\rquorbel: %s\033[K%s",
               ProgressText(scene, frames > 0 ? frames - 1 : 0, percent, speed).c_str(), end);
  std::fflush(out_);
}

}  // namespace host
