#pragma once
// Graphics controller (ports 3CEh index, 3CFh data).
//   index 00h set/reset          01h enable set/reset    03h bits 4..3 function, 2..0 rotate
//   index 04h read map select    bits 1..0
//   index 05h graphics mode      bits 1..0 write mode, bit 3 read mode, bit 6 256-colour shift
//   index 08h bit mask
#include <cstdint>

#include "pc/indexed_registers.h"

namespace pc {

struct GraphicsController : IndexedRegisters<9, 0x0F> {
  std::uint8_t SetReset() const { return regs[0] & 0x0F; }
  std::uint8_t EnableSetReset() const { return regs[1] & 0x0F; }
  std::uint8_t RotateCount() const { return regs[3] & 0x07; }
  std::uint8_t LogicalFunction() const { return (regs[3] >> 3) & 0x03; }
  std::uint8_t ReadMapSelect() const { return regs[4] & 0x03; }
  std::uint8_t WriteMode() const { return regs[5] & 0x03; }
  std::uint8_t BitMask() const { return regs[8]; }
};

}  // namespace pc
