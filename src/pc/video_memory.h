#pragma once
// Four planes of 64 KiB behind the 64 KiB CPU window, with the four latches.
// A CPU read loads all four latches and returns the plane chosen by read map select (or, with
// chain-4, by the address's low two bits). A CPU write goes to the planes the map mask enables,
// combined by the graphics controller's write mode.
//
// The planes are kept interleaved: one 32-bit cell per offset holds the four planes' bytes,
// plane p in bits 8p..8p+7. A latch load, a latch store, a write to all planes and a scan-out
// group of four pixels are each one 32-bit operation.
#include <array>
#include <cstdint>

#include "pc/graphics_controller.h"
#include "pc/sequencer.h"

namespace pc {

inline constexpr std::size_t kPlaneBytes = 65536;

class VideoMemory {
 public:
  std::uint8_t CpuRead(std::uint16_t address, const Sequencer& seq, const GraphicsController& gc) {
    // Chain-4 (mode 13h as the BIOS sets it): the low two address bits pick the plane.
    if (seq.Chain4()) {
      latches_ = cells_[address & ~3u];
      return PlaneByte(latches_, address & 3);
    }
    latches_ = cells_[address];
    return PlaneByte(latches_, gc.ReadMapSelect());
  }
  void CpuWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                const GraphicsController& gc) {
    // Nearly every write of the demo is a plain store (write mode 0 with the BIOS defaults) or
    // a latch copy (write mode 1).
    if (!seq.Chain4()) {
      if (PlainStore(gc)) {
        StorePlain(address, value, PlaneBits(seq.MapMask()));
        return;
      }
      if (gc.WriteMode() == 1) {
        ++version_;
        Store(address, latches_, PlaneBits(seq.MapMask()));
        return;
      }
    }
    GeneralWrite(address, value, seq, gc);
  }
  // Whether a CPU write is a plain store of its byte into the planes the map mask enables
  // (write mode 0 with the BIOS defaults, not chain-4), and the cell bits those planes hold.
  static bool IsPlainStore(const Sequencer& seq, const GraphicsController& gc) {
    return !seq.Chain4() && PlainStore(gc);
  }
  static std::uint32_t MapMaskBits(const Sequencer& seq) { return PlaneBits(seq.MapMask()); }
  // A CPU write known to be a plain store into `planes` (MapMaskBits).
  void StorePlain(std::uint16_t address, std::uint8_t value, std::uint32_t planes) {
    ++version_;
    Store(address, Broadcast(value), planes);
  }
  // `count` CPU writes of `value` from `address` on, wrapping at 64 KiB, as a string store
  // does.
  void Fill(std::uint16_t address, std::uint32_t count, std::uint8_t value, const Sequencer& seq,
            const GraphicsController& gc);
  // CPU writes of `count` bytes from `data` to `address` on, wrapping at 64 KiB, as a string
  // move does.
  void WriteBlock(std::uint16_t address, const std::uint8_t* data, std::uint32_t count,
                  const Sequencer& seq, const GraphicsController& gc);

  std::uint8_t Plane(int plane, std::uint16_t offset) const {
    return PlaneByte(cells_[offset], plane);
  }
  // The four planes' bytes at `offset`, plane p in bits 8p..8p+7.
  std::uint32_t Cell(std::uint16_t offset) const { return cells_[offset]; }
  void SetPlane(int plane, std::uint16_t offset, std::uint8_t value) {
    ++version_;
    Store(offset, Broadcast(value), PlaneBits(1u << plane));
  }
  void Clear();
  // Changes with every write, so that scan-out can tell when a row is unchanged.
  std::uint64_t Version() const { return version_; }

 private:
  static std::uint8_t PlaneByte(std::uint32_t cell, unsigned plane) {
    return static_cast<std::uint8_t>(cell >> (8 * plane));
  }
  static constexpr std::uint32_t Broadcast(std::uint8_t value) { return value * 0x01010101u; }
  // A 4-bit plane mask widened to the cell's bytes.
  static constexpr std::uint32_t PlaneBits(unsigned mask) {
    return ((mask & 1u) ? 0x000000FFu : 0) | ((mask & 2u) ? 0x0000FF00u : 0) |
           ((mask & 4u) ? 0x00FF0000u : 0) | ((mask & 8u) ? 0xFF000000u : 0);
  }
  static bool PlainStore(const GraphicsController& gc) {
    return (gc.regs[5] & 0x03) == 0 && gc.regs[1] == 0 && gc.regs[3] == 0 && gc.regs[8] == 0xFF;
  }
  void Store(std::uint16_t offset, std::uint32_t data, std::uint32_t planes) {
    cells_[offset] = (cells_[offset] & ~planes) | (data & planes);
  }
  void GeneralWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                    const GraphicsController& gc);

  std::array<std::uint32_t, kPlaneBytes> cells_{};
  std::uint32_t latches_ = 0;
  std::uint64_t version_ = 0;
};

}  // namespace pc
