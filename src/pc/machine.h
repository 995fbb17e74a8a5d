#pragma once
// The PC as the demo sees it: the VGA adapter behind its ports and memory window, the beam
// and the virtual clock, the BIOS services the demo calls, the keyboard buffer and the text
// console. Time moves only when the demo waits (status polls, delays, key waits); everything
// else is instantaneous, so a frame depends on the program alone, never on the host's speed.
#include <array>
#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pc/beam.h"
#include "pc/crtc.h"
#include "pc/dac.h"
#include "pc/frame.h"
#include "pc/graphics_controller.h"
#include "pc/keyboard.h"
#include "pc/sequencer.h"
#include "pc/text_screen.h"
#include "pc/video_memory.h"

namespace pc {

// Thrown out of a waiting call when the run has to end early (window closed, Ctrl+C, or a
// key wait that can never be answered). Unwinds the demo's stack so every scene releases what
// it holds.
class MachineHalt : public std::runtime_error {
 public:
  explicit MachineHalt(const std::string& why) : std::runtime_error(why) {}
};

// Thrown when the demo cannot go on (a missing or damaged archive): the message has already been
// shown on the text screen; the host prints it on standard error and exits with `exit_status`.
class DemoFailure : public std::runtime_error {
 public:
  DemoFailure(const std::string& message, int status)
      : std::runtime_error(message), exit_status(status) {}
  int exit_status;
};

struct TimeOfDay {
  int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};

enum class VideoMode { kText3, kGraphics13 };

class Machine {
 public:
  Machine();

  // --- ports and the A000h window -------------------------------------------------------
  void Out8(std::uint16_t port, std::uint8_t value);
  // Low byte to the port, high byte to port + 1, as an x86 word OUT does.
  void Out16(std::uint16_t port, std::uint16_t value);
  std::uint8_t In8(std::uint16_t port);
  // Reads input status 1 until (status & mask) == value, as the polling loop
  // `do status = In8(0x3DA); while ((status & mask) != value);` does, and returns the last
  // status read. The loop's reads are counted, not made: time jumps straight to the first read
  // that sees the condition, passing every scan line and raster event on the way exactly as
  // the reads would.
  std::uint8_t PollStatusUntil(std::uint8_t mask, std::uint8_t value);
  std::uint8_t Read(std::uint16_t offset) { return memory_.CpuRead(offset, seq_, gc_); }
  void Write(std::uint16_t offset, std::uint8_t value) {
    if (plain_store_) {
      memory_.StorePlain(offset, value, plain_store_planes_);
    } else {
      memory_.CpuWrite(offset, value, seq_, gc_);
    }
  }
  // `count` writes of `value` from `offset` on, wrapping at 64 KiB (a REP STOSB).
  void Fill(std::uint16_t offset, std::uint32_t count, std::uint8_t value) {
    memory_.Fill(offset, count, value, seq_, gc_);
  }
  // `count` writes of the bytes at `data` from `offset` on, wrapping at 64 KiB (a REP MOVSB).
  void WriteBlock(std::uint16_t offset, const std::uint8_t* data, std::uint32_t count) {
    memory_.WriteBlock(offset, data, count, seq_, gc_);
  }

  // --- BIOS -------------------------------------------------------------------------------
  // INT 10h function 00h: mode 03h (80 x 25 text) or 13h (320 x 200 x 256).
  void BiosSetMode(std::uint8_t mode);
  // INT 10h function 1012h: a block of DAC registers from 6-bit components.
  void BiosLoadDacBlock(int first, int count, const std::uint8_t* rgb);
  void BiosWriteWord(std::uint16_t address, std::uint16_t value);  // 0040:xxxx data area
  std::uint16_t BiosReadWord(std::uint16_t address) const;

  // --- console and clock --------------------------------------------------------------------
  void ClearScreen() { text_.Clear(); }
  void WriteText(std::string_view text) { text_.Write(text); }
  bool KeyPressed();
  // False when no key can ever arrive (no key source, or a headless run): no one is watching.
  bool KeysPossible() const { return keys_source_ != nullptr && keys_source_->MoreKeysPossible(); }
  // Waits in virtual time while the buffer is empty; extended keys come as 0, then the scan code.
  std::uint8_t ReadKey();
  void DelayMs(std::uint32_t ms) { AdvanceBy(Dots{ms} * kDotsPerMs); }
  TimeOfDay GetTimeOfDay() const;
  // The clock reading at virtual time 0, in hundredths of a second since midnight.
  void SetTimeOfDayBase(std::uint32_t hundredths) { time_of_day_base_ = hundredths; }

  Dots Now() const { return now_; }
  void AdvanceBy(Dots dots) { AdvanceTo(now_ + dots); }
  void AdvanceTo(Dots target) {
    // Most waits end before the beam reaches the next scan line's end.
    if (target < next_event_) {
      if (target > now_) now_ = target;
      return;
    }
    AdvanceThroughEvents(target);
  }

  // --- the outside world ----------------------------------------------------------------------
  void SetFrameSink(FrameSink* sink) { sink_ = sink; }
  void SetKeySource(KeySource* source) { keys_source_ = source; }
  // Safe from any thread: the next wait on the demo's thread throws MachineHalt.
  void RequestHalt() { halt_requested_.store(true, std::memory_order_relaxed); }

  // --- model state, for scan-out, tests and tools ---------------------------------------------
  VideoMode Mode() const { return mode_; }
  const VideoMemory& Memory() const { return memory_; }
  VideoMemory& Memory() { return memory_; }
  const Sequencer& Seq() const { return seq_; }
  const GraphicsController& Gc() const { return gc_; }
  const Crtc& CrtcRegs() const { return crtc_; }
  const Dac& DacState() const { return dac_; }
  const TextScreen& Text() const { return text_; }
  KeyboardBuffer& Keyboard() { return keyboard_; }
  // The start address the display uses now (latched at the last vertical retrace).
  std::uint16_t DisplayedStart() const { return latched_start_; }

 private:
  void ProduceScanLine(int line);
  void CompleteFrame();
  void PollKeys();
  void CheckHalt() const;
  // After a sequencer or graphics controller write: whether CPU writes are plain stores now.
  void UpdateWritePath() {
    plain_store_ = VideoMemory::IsPlainStore(seq_, gc_);
    plain_store_planes_ = VideoMemory::MapMaskBits(seq_);
  }
  // The next virtual time at which something happens on the raster (a scan line ends, the
  // retrace begins): waits are fast-forwarded between events.
  Dots NextRasterEvent() const;
  void HandleRasterEvent(Dots at);
  void AdvanceThroughEvents(Dots target);

  Sequencer seq_;
  GraphicsController gc_;
  bool plain_store_ = false;  // the demo's writes are nearly all plain stores: decided once
  std::uint32_t plain_store_planes_ = 0;
  Crtc crtc_;
  Dac dac_;
  VideoMemory memory_;
  TextScreen text_;
  KeyboardBuffer keyboard_;
  VideoMode mode_ = VideoMode::kText3;
  std::array<std::uint8_t, 256> bios_data_{};

  struct ScanState {
    std::uint64_t memory_version, dac_version;
    std::uint8_t offset;
    std::uint16_t start;
    bool operator==(const ScanState&) const = default;
  };
  ScanState previous_scan_{};

  Dots now_ = 0;
  Dots next_event_ = 0;
  std::uint16_t latched_start_ = 0;
  std::uint32_t time_of_day_base_ = 0;
  Frame frame_;
  FrameSink* sink_ = nullptr;
  KeySource* keys_source_ = nullptr;
  std::atomic<bool> halt_requested_{false};
};

}  // namespace pc
