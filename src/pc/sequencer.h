#pragma once
// Sequencer (ports 3C4h index, 3C5h data). Registers are kept as written; fields are derived.
//   index 02h map mask       bits 3..0: planes enabled for CPU writes
//   index 04h memory mode    bit 3: chain-4, bit 2: odd/even disable, bit 1: extended memory
#include <cstdint>

#include "pc/indexed_registers.h"

namespace pc {

struct Sequencer : IndexedRegisters<8, 0x07> {
  std::uint8_t MapMask() const { return regs[2] & 0x0F; }
  bool Chain4() const { return (regs[4] & 0x08) != 0; }
};

}  // namespace pc
