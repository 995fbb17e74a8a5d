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
  // How many frames are on disk so far, each complete.
  std::uint64_t written() const { return written_; }
  bool WantsPixels(std::uint64_t number) const override { return FrameSelected(options_, number); }

  static std::string FrameFileName(std::uint64_t number);

 private:
  std::string dir_;
  Options options_;
  std::uint64_t written_ = 0;
};

}  // namespace host
