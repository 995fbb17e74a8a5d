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
  if (!WritePng(path, frame)) throw std::runtime_error("cannot write " + path);
  ++written_;
}

}  // namespace host
