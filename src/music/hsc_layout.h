#pragma once
// The layout of an HSC-Tracker module: 128 instruments, the order list, then the patterns.
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kHscInstruments = 128;
inline constexpr std::size_t kHscInstrumentBytes = 12;
inline constexpr std::size_t kHscOrderEntries = 51;
inline constexpr std::size_t kHscRows = 64;
inline constexpr std::size_t kHscChannels = 9;
inline constexpr std::size_t kHscCellBytes = 2;  // note byte, effect byte
inline constexpr std::size_t kHscPatternBytes = kHscRows * kHscChannels * kHscCellBytes;
inline constexpr std::size_t kHscOrderOffset = kHscInstruments * kHscInstrumentBytes;
inline constexpr std::size_t kHscPatternOffset = kHscOrderOffset + kHscOrderEntries;
inline constexpr std::size_t kHscMaxPatterns = 50;
// Order list entries: a pattern number, 0x80 + n to go to position n, 0xFF for the end.
inline constexpr std::uint8_t kHscOrderJump = 0x80;
inline constexpr std::uint8_t kHscOrderEnd = 0xFF;

static_assert(kHscPatternBytes == 1152 && kHscPatternOffset == 1587);

// A module carries no length: it ends with the highest pattern its order list plays.
constexpr std::size_t HscModuleBytes(const std::uint8_t* module) {
  std::size_t patterns = 0;
  for (std::size_t i = 0; i < kHscOrderEntries; ++i) {
    const std::uint8_t entry = module[kHscOrderOffset + i];
    if (entry < kHscMaxPatterns && entry + 1u > patterns) patterns = entry + 1u;
  }
  return kHscPatternOffset + patterns * kHscPatternBytes;
}
