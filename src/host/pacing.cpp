/*
 * Turns a frame's virtual time into a wall-clock deadline, counted from an anchor that lateness or
 * SetSpeed moves.
 */
#include "host/pacing.h"

namespace host {

WallTime FramePacer::Deadline(pc::Dots frame_time, WallTime now) {
  const WallTime due = anchor_wall_ + DotsToWall(frame_time - anchor_virtual_) / speed_;
  if (now - due > kLateTolerance) {
    anchor_wall_ = now;
    anchor_virtual_ = frame_time;
    return now;
  }
  return due;
}

// Moving the anchor keeps the new speed from rescaling time already past.
void FramePacer::SetSpeed(int speed, pc::Dots frame_time, WallTime now) {
  speed_ = speed;
  anchor_wall_ = now;
  anchor_virtual_ = frame_time;
}

}  // namespace host
