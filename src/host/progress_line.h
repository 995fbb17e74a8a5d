#pragma once
// While a headless job runs and standard error is a terminal: one line, rewritten in place,
// with the scene, the frame, how far the job has come and its speed as a multiple of real
// time. Nothing at all when standard error is not a terminal (a log, a pipe, a test).
// The job is the output: once it has begun (with --start-at, after the scenes before it have
// run at many times real time) the percentage goes from its first frame to its end, and the
// speed is the output's own.
//
//   host::ProgressLine progress(&gate, stderr);   // first in the frame path: it sees every frame
//   machine.SetFrameSink(&progress);
//   ...every few tenths of a second, on the main thread:
//   progress.Update(scene, first_frame, end_frame);
//   progress.Finish(scene, first_frame, end_frame);
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "pc/frame.h"

namespace host {

// The frames of a whole run from the start to the end, without and with sound (the music adds
// the second before the first scene and the eight of its fade).
inline constexpr std::uint64_t kRunFramesSilent = 12671;
inline constexpr std::uint64_t kRunFramesWithSound = 13303;

// "PlasmaScene  frame 6500  51%  34.2x real time"; without a percentage when it is not known.
std::string ProgressText(std::string_view scene, std::uint64_t frame, std::optional<int> percent,
                         double speed);

class ProgressLine : public pc::FrameSink {
 public:
  ProgressLine(pc::FrameSink* next, std::FILE* out);

  void SubmitFrame(const pc::Frame& frame) override;
  bool WantsPixels(std::uint64_t number) const override { return next_->WantsPixels(number); }

  // From the main thread. `first_frame`: the frame output began with, once it has;
  // `end_frame`: the frame the job ends before, when known.
  void Update(std::string_view scene, std::optional<std::uint64_t> first_frame,
              std::optional<std::uint64_t> end_frame);
  // The line as it ends, then a line break.
  void Finish(std::string_view scene, std::optional<std::uint64_t> first_frame,
              std::optional<std::uint64_t> end_frame);

 private:
  void Print(std::string_view scene, std::optional<std::uint64_t> first_frame,
             std::optional<std::uint64_t> end_frame, const char* end);

  pc::FrameSink* next_;
  std::FILE* out_;  // null: not a terminal
  // Where the speed is measured from: the start, then the moment output was first seen to
  // have begun, with the frames completed by then.
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  std::uint64_t frames_since_ = 0;
  bool output_seen_ = false;
  std::chrono::steady_clock::time_point printed_{};
  std::atomic<std::uint64_t> frames_{0};  // frames completed so far: the last one's number + 1
};

}  // namespace host
