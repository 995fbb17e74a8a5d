#pragma once
// A VGA register file behind an index port and a data port: writing the index port picks a
// register, the data port reads or writes it. Registers are kept as written; an index past the
// last register reads FFh and ignores writes, as the open bus does.
#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

template <std::size_t kCount, std::uint8_t kIndexMask>
struct IndexedRegisters {
  std::uint8_t index = 0;
  std::array<std::uint8_t, kCount> regs{};

  void WriteIndex(std::uint8_t value) { index = value & kIndexMask; }
  void WriteData(std::uint8_t value) {
    if (index < regs.size()) regs[index] = value;
  }
  std::uint8_t ReadData() const { return index < regs.size() ? regs[index] : 0xFF; }
};

}  // namespace pc
