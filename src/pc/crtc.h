#pragma once
// CRT controller (ports 3D4h index, 3D5h data).
//   index 0Ch/0Dh start address high/low   index 13h offset (line pitch in words)
//   index 14h underline location            bit 6: double-word addressing
//   index 17h mode control                  bit 6: byte addressing (else word)
// The start address written here is latched into the display when vertical retrace begins.
#include <cstdint>

#include "pc/indexed_registers.h"

namespace pc {

struct Crtc : IndexedRegisters<0x19, 0x1F> {
  std::uint16_t StartAddress() const {
    return static_cast<std::uint16_t>((regs[0x0C] << 8) | regs[0x0D]);
  }
  std::uint8_t Offset() const { return regs[0x13]; }
  bool DoubleWordAddressing() const { return (regs[0x14] & 0x40) != 0; }
  bool ByteAddressing() const { return (regs[0x17] & 0x40) != 0; }
};

}  // namespace pc
