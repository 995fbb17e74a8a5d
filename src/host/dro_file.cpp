/*
 * Turns timed register writes into a raw OPL capture in two passes. The first gives each register
 * a code; the second emits the pairs, with delays wherever time passes. The delay codes follow the
 * last register code, so the map must be complete before any data is built, and the header, which
 * needs the data's size and length, is put together last.
 */
#include "host/dro_file.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace host {
namespace {

// Codes are seven bits (the eighth picks the second chip of a dual OPL2); two are the delays.
constexpr std::size_t kMaxRegisters = 126;
constexpr std::uint64_t kShortDelayMaxMs = 256;
constexpr std::uint64_t kLongDelayUnitMs = 256;

void PutLe(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

bool EncodeDro(const std::vector<TimedOplWrite>& writes, std::uint64_t length_ms,
               std::vector<std::uint8_t>& file, std::string& error) {
  // The code map: registers in the order of their first write.
  std::array<int, 256> code_of{};
  // -1 marks a register not seen yet, since 0 is a valid code.
  code_of.fill(-1);
  std::vector<std::uint8_t> code_map;
  for (const TimedOplWrite& w : writes) {
    if (code_of[w.reg] >= 0) continue;
    if (code_map.size() == kMaxRegisters) {
      error = "the music writes more OPL registers than a raw OPL capture can name";
      return false;
    }
    code_of[w.reg] = static_cast<int>(code_map.size());
    code_map.push_back(w.reg);
  }
  const auto short_delay = static_cast<std::uint8_t>(code_map.size());
  const auto long_delay = static_cast<std::uint8_t>(code_map.size() + 1);

  std::vector<std::uint8_t> data;
  std::uint64_t now = 0;
  auto wait_until = [&](std::uint64_t ms) {
    while (now < ms) {
      const std::uint64_t gap = ms - now;
      // A gap of 300 ms becomes one long delay with value 0 (256 ms), then a short one with value
      // 43 (44 ms).
      if (gap <= kShortDelayMaxMs) {
        data.insert(data.end(), {short_delay, static_cast<std::uint8_t>(gap - 1)});
        now = ms;
      } else {
        // The value byte holds units - 1, so one pair covers at most 256 units; the loop adds
        // pairs for longer gaps.
        const std::uint64_t units = std::min<std::uint64_t>(gap / kLongDelayUnitMs, 256);
        data.insert(data.end(), {long_delay, static_cast<std::uint8_t>(units - 1)});
        now += units * kLongDelayUnitMs;
      }
    }
  };
  for (const TimedOplWrite& w : writes) {
    wait_until(w.ms);
    data.insert(data.end(), {static_cast<std::uint8_t>(code_of[w.reg]), w.value});
  }
  wait_until(length_ms);

  file.clear();
  for (const char c : std::string_view("DBRAWOPL")) file.push_back(static_cast<std::uint8_t>(c));
  PutLe(file, 2, 2);  // version 2.0
  PutLe(file, 0, 2);
  PutLe(file, data.size() / 2, 4);
  // The time reached, not length_ms, which may lie before the last write.
  PutLe(file, now, 4);
  file.insert(file.end(), {0, 0, 0, short_delay, long_delay,
                           static_cast<std::uint8_t>(code_map.size())});
  file.insert(file.end(), code_map.begin(), code_map.end());
  file.insert(file.end(), data.begin(), data.end());
  return true;
}

}  // namespace host
