#pragma once
// Wall-clock pacing of the machine's virtual time: a frame is due when the wall clock has run
// as long since the anchor as virtual time has. A late demo is never hurried: when a frame is
// already overdue by more than the tolerance, the anchor moves so that this frame is due now
// and the frames after it follow at the normal rate.
#include <chrono>

#include "pc/beam.h"

namespace host {

using WallTime = std::chrono::nanoseconds;  // on a steady clock

// Virtual time as a wall-clock duration, exact to the nanosecond (1e9 / 25.175 MHz = 40000/1007).
constexpr WallTime DotsToWall(pc::Dots dots) {
  return WallTime{static_cast<WallTime::rep>(dots / pc::kDotClockHz * 1'000'000'000 +
                                             dots % pc::kDotClockHz * 40'000 / 1'007)};
}

class FramePacer {
 public:
  // Being this late is sleep jitter, made up by the next frames; later than this is a slow demo.
  static constexpr WallTime kLateTolerance = std::chrono::milliseconds(4);

  FramePacer(WallTime wall_start, pc::Dots virtual_start)
      : anchor_wall_(wall_start), anchor_virtual_(virtual_start) {}

  // When the frame produced at virtual time `frame_time` is due, given the wall time `now`.
  // Re-anchors when the frame is overdue beyond the tolerance; then it is due at `now`.
  WallTime Deadline(pc::Dots frame_time, WallTime now);
  // Virtual time runs `speed` times as fast as the wall clock from the frame at `frame_time`,
  // which is due at `now` (fast-forward, and back to 1).
  void SetSpeed(int speed, pc::Dots frame_time, WallTime now);

 private:
  WallTime anchor_wall_;
  pc::Dots anchor_virtual_;
  int speed_ = 1;
};

}  // namespace host
