#pragma once
// Four planes of 64 KiB behind the 64 KiB CPU window, with the four latches.
// A CPU read loads all four latches and returns the plane chosen by read map select (or, with
// chain-4, by the address's low two bits). A CPU write goes to the planes the map mask enables,
// combined by the graphics controller's write mode.
#include <array>
#include <cstdint>

#include "pc/graphics_controller.h"
#include "pc/sequencer.h"

namespace pc {

inline constexpr std::size_t kPlaneBytes = 65536;

class VideoMemory {
 public:
  std::uint8_t CpuRead(std::uint16_t address, const Sequencer& seq, const GraphicsController& gc);
  void CpuWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                const GraphicsController& gc) {
    // Nearly every write of the demo is write mode 0 with the BIOS defaults: a plain store.
    if (!seq.Chain4() && (gc.regs[5] & 0x03) == 0 && gc.regs[1] == 0 && gc.regs[3] == 0 &&
        gc.regs[8] == 0xFF) {
      ++version_;
      const std::uint8_t enabled = seq.MapMask();
      for (int p = 0; p < 4; ++p) {
        if (enabled & (1u << p)) planes_[p][address] = value;
      }
      return;
    }
    GeneralWrite(address, value, seq, gc);
  }

  std::uint8_t Plane(int plane, std::uint16_t offset) const { return planes_[plane][offset]; }
  void SetPlane(int plane, std::uint16_t offset, std::uint8_t value) {
    ++version_;
    planes_[plane][offset] = value;
  }
  void Clear();
  // Changes with every write, so that scan-out can tell when a row is unchanged.
  std::uint64_t Version() const { return version_; }

 private:
  void GeneralWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                    const GraphicsController& gc);
  std::array<std::array<std::uint8_t, kPlaneBytes>, 4> planes_{};
  std::array<std::uint8_t, 4> latches_{};
  std::uint64_t version_ = 0;
};

}  // namespace pc
