#include "host/png_frame_sink.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

#include "host/png_writer.h"

namespace host {

std::string PngFrameSink::FrameFileName(std::uint64_t number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", number);
  return name;
}

void PngFrameSink::SubmitFrame(const pc::Frame& frame) {
  if (!FrameSelected(options_, frame.number)) return;
  const std::string path = dir_ + "/" + FrameFileName(frame.number);
  if (!WritePng(path, frame)) {
    // The writer has said why; what the run leaves is what comes before.
    throw std::runtime_error("the frames stop there: " + std::to_string(written_) + " in " + dir_ +
                             ", each complete");
  }
  ++written_;
}

}  // namespace host
