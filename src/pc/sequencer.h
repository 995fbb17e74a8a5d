#pragma once
// Sequencer (ports 3C4h index, 3C5h data). Registers are kept as written; fields are derived.
//   index 02h map mask       bits 3..0: planes enabled for CPU writes
//   index 04h memory mode    bit 3: chain-4, bit 2: odd/even disable, bit 1: extended memory
#include <array>
#include <cstdint>

namespace pc {

struct Sequencer {
  std::uint8_t index = 0;
  std::array<std::uint8_t, 8> regs{};

  std::uint8_t MapMask() const { return regs[2] & 0x0F; }
  bool Chain4() const { return (regs[4] & 0x08) != 0; }

  void WriteIndex(std::uint8_t value) { index = value & 0x07; }
  void WriteData(std::uint8_t value) { regs[index] = value; }
  std::uint8_t ReadData() const { return regs[index]; }
};

}  // namespace pc
