#pragma once
// CRT controller (ports 3D4h index, 3D5h data).
//   index 0Ch/0Dh start address high/low   index 13h offset (line pitch in words)
//   index 14h underline location            bit 6: double-word addressing
//   index 17h mode control                  bit 6: byte addressing (else word)
// The start address written here is latched into the display when vertical retrace begins.
#include <array>
#include <cstdint>

namespace pc {

struct Crtc {
  std::uint8_t index = 0;
  std::array<std::uint8_t, 0x19> regs{};

  std::uint16_t StartAddress() const {
    return static_cast<std::uint16_t>((regs[0x0C] << 8) | regs[0x0D]);
  }
  std::uint8_t Offset() const { return regs[0x13]; }
  bool DoubleWordAddressing() const { return (regs[0x14] & 0x40) != 0; }
  bool ByteAddressing() const { return (regs[0x17] & 0x40) != 0; }

  void WriteIndex(std::uint8_t value) { index = value & 0x1F; }
  void WriteData(std::uint8_t value) {
    if (index < regs.size()) regs[index] = value;
  }
  std::uint8_t ReadData() const { return index < regs.size() ? regs[index] : 0xFF; }
};

}  // namespace pc
