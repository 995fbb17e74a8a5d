#pragma once
// Headless: the music's OPL register writes as a DOSBox raw OPL capture (see dro_file.h), in
// the machine's virtual time. Like the WAV it begins with the music, or with the first frame it
// is given when that comes later (a run started at a scene: the registers as they stand then
// are written first, so notes sounding at that moment start afresh), and runs to the end of the
// run. Played back it gives the WAV's sound, each write moved to the nearest millisecond (the
// format's unit of time).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/output_file.h"
#include "pc/fm_music_device.h"
#include "pc/frame.h"

namespace host {

class OplCapture : public pc::FrameSink, private pc::OplWriteListener {
 public:
  // Attaches its music device (register writes only, no synthesis) to the music port.
  OplCapture();
  ~OplCapture() override;
  OplCapture(const OplCapture&) = delete;
  OplCapture& operator=(const OplCapture&) = delete;

  void SubmitFrame(const pc::Frame& frame) override;
  // Only the frames' times matter here.
  bool WantsPixels(std::uint64_t) const override { return false; }
  // Opens the file for `path` (under a temporary name until Finish), before the run: a path
  // that cannot be written is found before the work, not after it. False, with `error` set.
  bool Open(const std::string& path, std::string& error);
  // Takes the writes up to `end` and puts the capture at its path, whole. False, with `error`
  // set and nothing left behind, when that failed.
  bool Finish(pc::Dots end, std::string& error);

 private:
  struct Write {
    std::uint64_t sample;
    std::uint8_t reg;
    std::uint8_t value;
  };
  void OplWrite(std::uint64_t sample, std::uint8_t reg, std::uint8_t value) override;
  void RenderTo(pc::Dots time);

  StagedFile file_;
  pc::FmMusicDevice music_{*this};
  std::vector<Write> writes_;
  std::optional<std::uint64_t> output_start_;  // the first frame's start, on the music's axis
  std::vector<std::int16_t> silence_;  // what the device renders: nothing but zeros
};

}  // namespace host
