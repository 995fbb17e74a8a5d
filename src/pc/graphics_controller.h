#pragma once
// Graphics controller (ports 3CEh index, 3CFh data).
//   index 00h set/reset          01h enable set/reset    03h bits 4..3 function, 2..0 rotate
//   index 04h read map select    bits 1..0
//   index 05h graphics mode      bits 1..0 write mode, bit 3 read mode, bit 6 256-colour shift
//   index 08h bit mask
#include <array>
#include <cstdint>

namespace pc {

struct GraphicsController {
  std::uint8_t index = 0;
  std::array<std::uint8_t, 9> regs{};

  std::uint8_t SetReset() const { return regs[0] & 0x0F; }
  std::uint8_t EnableSetReset() const { return regs[1] & 0x0F; }
  std::uint8_t RotateCount() const { return regs[3] & 0x07; }
  std::uint8_t LogicalFunction() const { return (regs[3] >> 3) & 0x03; }
  std::uint8_t ReadMapSelect() const { return regs[4] & 0x03; }
  std::uint8_t WriteMode() const { return regs[5] & 0x03; }
  std::uint8_t BitMask() const { return regs[8]; }

  void WriteIndex(std::uint8_t value) { index = value & 0x0F; }
  void WriteData(std::uint8_t value) {
    if (index < regs.size()) regs[index] = value;
  }
  std::uint8_t ReadData() const { return index < regs.size() ? regs[index] : 0xFF; }
};

}  // namespace pc
