#include "pc/fading_opl.h"

#include <algorithm>

namespace pc {
namespace {

constexpr int kLevelBase = 0x40;  // KSL (bits 6-7) and total level (bits 0-5) of a slot
constexpr int kSlots = 22;        // slot numbers 0x00..0x15, of which 18 exist
constexpr int kConnectionBase = 0xC0;
constexpr int kKeyBase = 0xB0;
constexpr int kRhythm = 0xBD;

// Channel of each operator slot and whether the slot is its channel's carrier; -1: no slot.
constexpr std::array<int, kSlots> kSlotChannel = {0, 1, 2, 0,  1,  2, -1, -1, 3, 4, 5,
                                                  3, 4, 5, -1, -1, 6, 7,  8,  6, 7, 8};
constexpr bool IsCarrierSlot(int slot) { return slot % 8 >= 3 && slot % 8 < 6; }
static_assert(kSlotChannel[0x13] == 6 && IsCarrierSlot(0x13) && !IsCarrierSlot(0x12));

}  // namespace

bool FadingOpl::Audible(int slot) const {
  const int channel = kSlotChannel[static_cast<std::size_t>(slot)];
  if (channel < 0) return false;
  // In rhythm mode the hi-hat, snare, tom and cymbal are single operators of channels 7, 8.
  if ((regs_[kRhythm] & 0x20) != 0 && channel >= 7) return true;
  if (IsCarrierSlot(slot)) return true;
  return (regs_[static_cast<std::size_t>(kConnectionBase + channel)] & 0x01) != 0;
}

void FadingOpl::WriteLevel(int slot) {
  const std::uint8_t value = regs_[static_cast<std::size_t>(kLevelBase + slot)];
  int level = value & 0x3F;
  if (Audible(slot)) level = std::min(level + attenuation_, 0x3F);
  chip_.write(kLevelBase + slot, (value & 0xC0) | level);
}

void FadingOpl::RewriteLevels() {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (kSlotChannel[static_cast<std::size_t>(slot)] >= 0) WriteLevel(slot);
  }
}

void FadingOpl::write(int reg, int val) {
  reg &= 0xFF;
  regs_[static_cast<std::size_t>(reg)] = static_cast<std::uint8_t>(val);
  if (reg >= kLevelBase && reg < kLevelBase + kSlots) {
    WriteLevel(reg - kLevelBase);
    return;
  }
  chip_.write(reg, val);
  // A change of connection or of the rhythm mode changes which operators are heard.
  if (attenuation_ > 0 &&
      ((reg >= kConnectionBase && reg <= kConnectionBase + 8) || reg == kRhythm)) {
    RewriteLevels();
  }
}

void FadingOpl::init() {
  chip_.init();
  regs_.fill(0);
  attenuation_ = 0;
}

void FadingOpl::SetAttenuation(int steps) {
  attenuation_ = std::clamp(steps, 0, kMaxAttenuation);
  RewriteLevels();
}

void FadingOpl::KeyOffAll() {
  for (int channel = 0; channel < 9; ++channel) {
    const int reg = kKeyBase + channel;
    write(reg, regs_[static_cast<std::size_t>(reg)] & ~0x20);
  }
  write(kRhythm, regs_[kRhythm] & ~0x1F);
}

}  // namespace pc
