#pragma once
// DOSBox's raw OPL capture, version 2.0: the register writes of one OPL2 with the time between
// them in milliseconds, which players of OPL music (AdPlug among them) play back.
//
//   "DBRAWOPL", version 2.0 (two 16-bit words), pairs of data (32-bit), length in ms (32-bit),
//   hardware 0 (OPL2), format 0 (interleaved), compression 0, the short and long delay codes,
//   the code map's length and the code map (code -> register), then the data: pairs of
//   (code, value). The short delay code waits value + 1 ms, the long one (value + 1) x 256 ms.
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct TimedOplWrite {
  std::uint64_t ms;  // from the start of the capture; never decreasing
  std::uint8_t reg;
  std::uint8_t value;
};

// The whole file, lasting `length_ms` (at least up to the last write). False, with `error`
// set, when the writes use more registers than the format has codes for.
bool EncodeDro(const std::vector<TimedOplWrite>& writes, std::uint64_t length_ms,
               std::vector<std::uint8_t>& file, std::string& error);

}  // namespace host
