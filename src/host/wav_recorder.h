#pragma once
// A recording of the music in the machine's virtual time, to a 16-bit mono WAV file at the
// chip's rate. It sits in the frame path: each frame's clock reading goes to the music's own
// thread, which renders up to it beside the picture, so sound and picture stay in step and a
// recording is the same in every run, whatever the host's speed. The file starts with the
// music (a second before the mode switch), or with the first frame it is given when that comes
// later (a run started at a scene), and after Finish runs to the end of the run.
//
//   host::WavRecorder wav(path, &other_sink);   // other_sink may be null
//   machine.SetFrameSink(&wav);
//   ...run the demo...
//   wav.Finish(machine.Now());
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/music_render_thread.h"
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
  // Renders the music up to `end`, completes the file and puts it at its path. False, with the
  // reason on standard error and no file left, when it could not be written.
  bool Finish(pc::Dots end);

 private:
  void RenderTo(pc::Dots time);
  // On the music's thread.
  void Write(std::uint64_t first, const std::vector<std::int16_t>& samples);
  // Once the music's thread has failed to write: ends it and discards the file.
  void FailFromWrite();
  // Removes the incomplete file and says why.
  void Fail(const std::string& error);

  std::string path_;
  pc::FrameSink* next_;
  StagedFile file_;
  pc::FmMusicDevice music_;
  std::uint64_t samples_ = 0;  // the music's thread's until it is finished, like write_error_
  bool output_started_ = false;
  std::uint64_t output_start_sample_ = 0;
  std::string error_;                         // why the file was lost, until reported
  std::vector<std::int16_t> samples_buffer_;  // the music's thread's
  std::string write_error_;
  std::atomic<bool> write_failed_{false};
  std::optional<MusicRenderThread> renderer_;  // last: stops before the rest goes
};

}  // namespace host
