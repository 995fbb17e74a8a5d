#pragma once
// A recording of the music in the machine's virtual time, to a 16-bit mono WAV file at the
// chip's rate. It sits in the frame path: before a frame goes on to the next sink the music
// is rendered up to that frame's clock reading, so sound and picture stay in step and a
// recording is the same in every run, whatever the host's speed. The file starts with the
// music (a second before the mode switch), or with the first frame it is given when that comes
// later (a run started at a scene), and after Finish runs to the end of the run.
//
//   host::WavRecorder wav(path, &other_sink);   // other_sink may be null
//   machine.SetFrameSink(&wav);
//   ...run the demo...
//   wav.Finish(machine.Now());
#include <cstdint>
#include <string>
#include <vector>

#include "host/output_file.h"
#include "pc/fm_music_device.h"
#include "pc/frame.h"

namespace host {

class WavRecorder : public pc::FrameSink {
 public:
  // Opens the file (under a temporary name until Finish) and attaches its music device to the
  // music port; on failure one line on standard error, IsOpen() is false and nothing is
  // recorded.
  WavRecorder(const std::string& path, pc::FrameSink* next);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool IsOpen() const { return file_.stream() != nullptr; }
  // Throws std::runtime_error once the file cannot be written: the run cannot go on.
  void SubmitFrame(const pc::Frame& frame) override;
  // The music needs only the frames' times.
  bool WantsPixels(std::uint64_t number) const override {
    return next_ != nullptr && next_->WantsPixels(number);
  }
  // Renders the music up to `end`, completes the file and puts it at its path. False, with the
  // reason on standard error and no file left, when it could not be written.
  bool Finish(pc::Dots end);

 private:
  void RenderTo(pc::Dots time);
  // Removes the incomplete file and says why.
  void Fail(const std::string& error);

  std::string path_;
  pc::FrameSink* next_;
  StagedFile file_;
  pc::FmMusicDevice music_;
  std::vector<std::int16_t> buffer_;
  std::uint64_t samples_ = 0;
  bool output_started_ = false;
  std::uint64_t output_start_sample_ = 0;
  std::string error_;  // why the file was lost, until reported
};

}  // namespace host
