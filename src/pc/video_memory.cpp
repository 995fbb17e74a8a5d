#include "pc/video_memory.h"

namespace pc {
namespace {

std::uint8_t Rotate(std::uint8_t value, int count) {
  return static_cast<std::uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

std::uint8_t Combine(std::uint8_t data, std::uint8_t latch, std::uint8_t function) {
  switch (function) {
    case 1:
      return data & latch;
    case 2:
      return data | latch;
    case 3:
      return data ^ latch;
    default:
      return data;
  }
}

}  // namespace

std::uint8_t VideoMemory::CpuRead(std::uint16_t address, const Sequencer& seq,
                                  const GraphicsController& gc) {
  // Chain-4 (mode 13h as the BIOS sets it): the low two address bits pick the plane.
  const bool chain4 = seq.Chain4();
  const std::uint16_t offset = chain4 ? static_cast<std::uint16_t>(address & ~3u) : address;
  for (int p = 0; p < 4; ++p) latches_[p] = planes_[p][offset];
  return latches_[chain4 ? (address & 3) : gc.ReadMapSelect()];
}

void VideoMemory::GeneralWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                               const GraphicsController& gc) {
  std::uint8_t enabled = seq.MapMask();
  std::uint16_t offset = address;
  if (seq.Chain4()) {
    enabled &= static_cast<std::uint8_t>(1u << (address & 3));
    offset = static_cast<std::uint16_t>(address & ~3u);
  }
  ++version_;
  const std::uint8_t mode = gc.WriteMode();
  for (int p = 0; p < 4; ++p) {
    if ((enabled & (1u << p)) == 0) continue;
    std::uint8_t& cell = planes_[p][offset];
    if (mode == 1) {
      cell = latches_[p];
      continue;
    }
    std::uint8_t data;
    std::uint8_t mask = gc.BitMask();
    if (mode == 0) {
      data = Rotate(value, gc.RotateCount());
      if (gc.EnableSetReset() & (1u << p)) data = (gc.SetReset() & (1u << p)) ? 0xFF : 0x00;
    } else if (mode == 2) {
      data = (value & (1u << p)) ? 0xFF : 0x00;
    } else {  // mode 3: rotated data ANDed into the bit mask, set/reset as the colour
      mask = static_cast<std::uint8_t>(mask & Rotate(value, gc.RotateCount()));
      data = (gc.SetReset() & (1u << p)) ? 0xFF : 0x00;
    }
    if (mode != 3) data = Combine(data, latches_[p], gc.LogicalFunction());
    cell = static_cast<std::uint8_t>((data & mask) | (latches_[p] & ~mask));
  }
}

void VideoMemory::Clear() {
  ++version_;
  for (auto& plane : planes_) plane.fill(0);
}

}  // namespace pc
