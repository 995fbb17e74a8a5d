#pragma once
// Records the start address each frame was scanned out from, and keeps frame number
// keep_frame (counted from 1; 0 keeps none).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/machine.h"

class StartRecorder : public pc::FrameSink {
 public:
  explicit StartRecorder(const pc::Machine& machine) : machine_(machine) {}
  void SubmitFrame(const pc::Frame& frame) override {
    starts.push_back(machine_.DisplayedStart());
    if (starts.size() == keep_frame) kept = frame;
  }
  std::vector<std::uint16_t> starts;
  std::size_t keep_frame = 0;
  pc::Frame kept;

 private:
  const pc::Machine& machine_;
};
