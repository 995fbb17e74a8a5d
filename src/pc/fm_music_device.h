#pragma once
// The FM music device: an HSC-Tracker player driving an emulated OPL chip, rendered wherever
// the host wants sound (an audio callback, or a recording in virtual time). The demo only
// posts commands, stamped with the machine's clock; the renderer takes them when it next
// runs. No threads, no wall clock: time is counted in output samples, and the player is
// advanced on the PC timer's tick, 1193182 / 65536 = 18.2065 times per second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pc/beam.h"
#include "pc/command_queue.h"

namespace pc {

struct MusicCommand {
  enum class Kind : std::uint8_t {
    kPlay,  // load the module and play it from the start, looping
    kFade,  // lower the volume 0.75 dB per tick; silent after 63 ticks
    kStop,  // stop at once and silence the chip
  };
  Kind kind = Kind::kStop;
  const std::uint8_t* module = nullptr;  // kPlay: HSC module bytes, alive while it plays
  std::size_t module_bytes = 0;
  Dots time = 0;  // the machine's clock when the demo posted the command
};

// Told of every register write that reaches the chip, with the sample it falls on: the render
// side's count of samples, which in virtual time is RenderUntil's axis.
class OplWriteListener {
 public:
  virtual ~OplWriteListener() = default;
  virtual void OplWrite(std::uint64_t sample, std::uint8_t reg, std::uint8_t value) = 0;
};

class FmMusicDevice {
 public:
  static constexpr int kSampleRate = 49716;                // the OPL's own rate: 14.31818 MHz / 288
  static constexpr std::uint64_t kTimerInputHz = 1193182;  // PIT input clock
  static constexpr std::uint64_t kTimerDivisor = 65536;    // BIOS tick: the timer left as set
  static constexpr int kFadeTicks = 63;

  FmMusicDevice();
  // The register writes only, for a capture: nothing is synthesized and the samples are silence.
  explicit FmMusicDevice(OplWriteListener& listener);
  ~FmMusicDevice();
  FmMusicDevice(const FmMusicDevice&) = delete;
  FmMusicDevice& operator=(const FmMusicDevice&) = delete;

  // Demo side; never waits. False when the queue is full and the command was dropped.
  bool Post(const MusicCommand& command);

  // Render side: one thread at a time, and one of the two ways for the device's lifetime.
  // Live: takes every waiting command now, then renders `frames` mono samples.
  void Render(std::int16_t* out, std::size_t frames);
  // Virtual time: appends to `out` the samples from where the last call stopped (virtual time
  // 0 at first) up to the machine's clock reading `until`, each command taking effect at the
  // sample its stamp falls on.
  void RenderUntil(Dots until, std::vector<std::int16_t>& out);
  // RenderUntil's position on the virtual-time axis, and where on it the first kPlay fell.
  std::uint64_t SampleClock() const { return sample_clock_; }
  std::optional<std::uint64_t> FirstPlaySample() const { return first_play_sample_; }

  // Render side state.
  bool Playing() const;  // playing or fading, not yet silent
  bool Fading() const;
  bool EverPlayed() const;      // a kPlay has been taken
  std::uint64_t Ticks() const;  // player ticks since the last kPlay

  // The sample of the virtual-time axis at which a clock reading falls.
  static constexpr std::uint64_t SampleAt(Dots time) {
    return time * static_cast<std::uint64_t>(kSampleRate) / kDotClockHz;
  }

 private:
  struct Engine;
  void Apply(const MusicCommand& command);

  CommandQueue<MusicCommand, 64> commands_;
  std::unique_ptr<Engine> engine_;
  std::uint64_t sample_clock_ = 0;  // RenderUntil: samples of virtual time rendered so far
  std::optional<std::uint64_t> first_play_sample_;
};

}  // namespace pc
