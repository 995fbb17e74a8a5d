/*
 * Carries out the CPU writes that the inline paths leave over, and the string stores. GeneralWrite
 * selects the planes, shapes the byte by write mode and merges it with the latches that CpuRead
 * loaded. Fill and WriteBlock store straight into the cells when writes are plain, and otherwise
 * make one CpuWrite per byte.
 */
#include "pc/video_memory.h"

#include <algorithm>

namespace pc {
namespace {

std::uint8_t Rotate(std::uint8_t value, int count) {
  // The & 7 makes count 0 shift by 0 both ways. 0x81 rotated by 1 gives 0xC0.
  return static_cast<std::uint8_t>((value >> count) | (value << ((8 - count) & 7)));
}

// The ALU's functions work bit by bit, so they apply to all four planes' bytes at once.
std::uint32_t Combine(std::uint32_t data, std::uint32_t latches, std::uint8_t function) {
  switch (function) {
    case 1:
      return data & latches;
    case 2:
      return data | latches;
    case 3:
      return data ^ latches;
    default:
      return data;
  }
}

}  // namespace

void VideoMemory::GeneralWrite(std::uint16_t address, std::uint8_t value, const Sequencer& seq,
                               const GraphicsController& gc) {
  std::uint8_t enabled = seq.MapMask();
  std::uint16_t offset = address;
  if (seq.Chain4()) {
    // Address 0x1236 reaches plane 2 at offset 0x1234, and only if the map mask enables that
    // plane.
    enabled &= static_cast<std::uint8_t>(1u << (address & 3));
    offset = static_cast<std::uint16_t>(address & ~3u);
  }
  ++version_;
  const std::uint8_t mode = gc.WriteMode();
  if (mode == 1) {
    // The CPU's byte is ignored here: the latches alone supply the data.
    Store(offset, latches_, PlaneBits(enabled));
    return;
  }
  std::uint32_t data;
  std::uint8_t mask = gc.BitMask();
  if (mode == 0) {
    const std::uint32_t set_reset = PlaneBits(gc.EnableSetReset());
    // Planes enabled for set/reset take 0x00 or 0xFF from it instead of the rotated byte.
    data = (Broadcast(Rotate(value, gc.RotateCount())) & ~set_reset) |
           (PlaneBits(gc.SetReset()) & set_reset);
  } else if (mode == 2) {
    data = PlaneBits(value);
  } else {  // mode 3: rotated data ANDed into the bit mask, set/reset as the colour
    mask = static_cast<std::uint8_t>(mask & Rotate(value, gc.RotateCount()));
    data = PlaneBits(gc.SetReset());
  }
  if (mode != 3) data = Combine(data, latches_, gc.LogicalFunction());
  const std::uint32_t bits = Broadcast(mask);
  // Bits cleared in the mask come from the latches, not from the cell, so keeping the old pixels
  // needs a read of the same address first.
  Store(offset, (data & bits) | (latches_ & ~bits), PlaneBits(enabled));
}

void VideoMemory::Fill(std::uint16_t address, std::uint32_t count, std::uint8_t value,
                       const Sequencer& seq, const GraphicsController& gc) {
  if (count == 0) return;
  if (seq.Chain4() || !PlainStore(gc)) {
    for (std::uint32_t i = 0; i < count; ++i) {
      CpuWrite(static_cast<std::uint16_t>(address + i), value, seq, gc);
    }
    return;
  }
  // One step covers the whole run, as the version need only differ afterwards.
  ++version_;
  const std::uint32_t data = Broadcast(value);
  const std::uint32_t planes = PlaneBits(seq.MapMask());
  // Every byte is written once however often the count wraps, so the last write decides.
  count = std::min<std::uint32_t>(count, kPlaneBytes);
  std::uint32_t offset = address;
  while (count > 0) {
    // From 0xFFF0, a count of 0x20 splits into 16 cells there and 16 from offset 0.
    const std::uint32_t run = std::min<std::uint32_t>(count, kPlaneBytes - offset);
    std::uint32_t* cell = &cells_[offset];
    if (planes == 0xFFFFFFFFu) {
      std::fill(cell, cell + run, data);
    } else {
      for (std::uint32_t i = 0; i < run; ++i) cell[i] = (cell[i] & ~planes) | (data & planes);
    }
    count -= run;
    offset = 0;
  }
}

void VideoMemory::WriteBlock(std::uint16_t address, const std::uint8_t* data, std::uint32_t count,
                             const Sequencer& seq, const GraphicsController& gc) {
  if (count == 0) return;
  if (seq.Chain4() || !PlainStore(gc)) {
    for (std::uint32_t i = 0; i < count; ++i) {
      CpuWrite(static_cast<std::uint16_t>(address + i), data[i], seq, gc);
    }
    return;
  }
  ++version_;
  const std::uint32_t planes = PlaneBits(seq.MapMask());
  for (std::uint32_t i = 0; i < count; ++i) {
    // Stores in order, so beyond 64 KiB the later bytes win.
    Store(static_cast<std::uint16_t>(address + i), Broadcast(data[i]), planes);
  }
}

void VideoMemory::Clear() {
  ++version_;
  cells_.fill(0);
}

}  // namespace pc
