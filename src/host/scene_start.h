#pragma once
// Starting a run at a scene. The program always runs from its beginning: the scenes before the
// start play without output, as fast as the machine goes, so that output begins in exactly the
// state a full run has there (video memory, DAC, registers, the demo's globals, the music).
//
// Output begins with the start scene's first frame, the first frame completed after the scene
// began. Every sink behind the gate sees that frame first, and nothing before it; a sink
// that records sound starts its sound at FrameStart(that frame's number), rendering and
// dropping the music before it, so that a recording started at a scene is that stretch of a
// full recording, frame for frame and sample for sample. Frames keep their numbers from the
// start of the run.
//
//   host::SceneGate gate(&sinks, options.start_scene);
//   SetSceneStartListener([&](std::size_t scene) { gate.SceneBegins(scene); });
//   machine.SetFrameSink(&gate);
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/frame.h"

namespace host {

inline constexpr std::size_t kNoScene = SIZE_MAX;

// A scene by its number (1 to 12) or its name (any case, "Scene" at the end optional): its
// place in SceneSequence.
std::optional<std::size_t> FindScene(std::string_view name_or_number);

// The first frame completed after virtual time `start` (a frame is completed with its last
// displayed scan line).
constexpr std::uint64_t FirstFrameAfter(pc::Dots start) {
  constexpr pc::Dots kCompleted = (pc::kDisplayedLines - 1) * pc::kLineDots + pc::kDisplayedDots;
  return start < kCompleted ? 0 : (start - kCompleted) / pc::kFrameDots + 1;
}
static_assert(FirstFrameAfter(0) == 0 && FirstFrameAfter(pc::kFrameDots) == 1);
// When a frame's scan-out begins (its first line), in virtual time.
constexpr pc::Dots FrameStart(std::uint64_t frame) { return frame * pc::kFrameDots; }

// In the frame path: passes frames on from the start scene's first frame, drops those before.
class SceneGate : public pc::FrameSink {
 public:
  // Without a start scene every frame passes. With `start_up_passes` the frames before the
  // first scene (the start-up's text screen) pass too: a window shows the sound question
  // that its user has still to answer.
  SceneGate(pc::FrameSink* next, std::optional<std::size_t> start, bool start_up_passes = false);

  // From the scene listener, on the demo's thread.
  void SceneBegins(std::size_t scene);
  void SubmitFrame(const pc::Frame& frame) override;
  // Frames that will surely be dropped are not scanned out at all.
  bool WantsPixels(std::uint64_t number) const override;

  // From any thread: drop frames again until `scene` begins (a seek forward in a running
  // program; `scene` must lie ahead of the running one).
  void SkipTo(std::size_t scene);
  // The scene running now (kNoScene before the first, kScenesOver after the last), whether
  // frames are passing, and if not the scene they wait for.
  std::size_t Scene() const { return scene_.load(); }
  bool Passing() const { return target_.load() == kNoScene; }
  std::size_t Target() const { return target_.load(); }
  // For another run of the program, while none is running. Its start-up does not pass: a run
  // started again answers the sound question at once.
  void Reset(std::optional<std::size_t> start);

 private:
  bool Passes() const;

  pc::FrameSink* next_;
  std::atomic<bool> start_up_passes_;
  std::atomic<std::size_t> target_;  // kNoScene once passing
  std::atomic<std::size_t> scene_{kNoScene};
};

}  // namespace host
