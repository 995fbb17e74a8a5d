#pragma once
// Headless: every selected frame as DIR/frame-NNNNNN.png, numbered from 0 at program start.
#include <string>

#include "host/options.h"
#include "pc/frame.h"

namespace host {

class PngFrameSink : public pc::FrameSink {
 public:
  PngFrameSink(std::string dir, const Options& options) : dir_(std::move(dir)), options_(options) {}
  // Throws std::runtime_error when a frame cannot be written: the run cannot go on.
  void SubmitFrame(const pc::Frame& frame) override;

  static std::string FrameFileName(std::uint64_t number);

 private:
  std::string dir_;
  Options options_;
};

}  // namespace host
