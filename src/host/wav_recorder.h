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
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "pc/fm_music_device.h"
#include "pc/frame.h"

namespace host {

class WavRecorder : public pc::FrameSink {
 public:
  // Opens the file and attaches its music device to the music port; on failure one line on
  // standard error, IsOpen() is false and nothing is recorded.
  WavRecorder(const std::string& path, pc::FrameSink* next);
  ~WavRecorder() override;
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  void SubmitFrame(const pc::Frame& frame) override;
  // Renders the music up to `end` and completes the file. False when it could not be written.
  bool Finish(pc::Dots end);

 private:
  void RenderTo(pc::Dots time);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string path_;
  pc::FrameSink* next_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  pc::FmMusicDevice music_;
  std::vector<std::int16_t> buffer_;
  std::uint64_t samples_ = 0;
  bool output_started_ = false;
  std::uint64_t output_start_sample_ = 0;
  bool failed_ = false;
};

}  // namespace host
