#include "pc/fading_opl.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A chip that only remembers what was written to it.
class RegisterFile : public Copl {
 public:
  void write(int reg, int val) override { regs[static_cast<std::size_t>(reg)] = val; }
  void init() override { regs.fill(0); }
  std::array<int, 256> regs{};
};

// Level registers: channel 0's modulator and carrier are slots 0 and 3; channel 4's are 9, 12.
constexpr int kMod0 = 0x40, kCar0 = 0x43, kMod4 = 0x49, kCar4 = 0x4C;

TEST(FadingOpl, AttenuatesOnlyWhatIsHeard) {
  RegisterFile chip;
  pc::FadingOpl opl(chip);
  opl.write(0xC0, 0x0E);  // channel 0: frequency modulation, the modulator is not heard
  opl.write(0xC4, 0x01);  // channel 4: both operators heard
  for (int reg : {kMod0, kCar0, kMod4, kCar4}) opl.write(reg, 0x80 | 10);  // KSL 2, level 10
  opl.SetAttenuation(20);
  EXPECT_EQ(chip.regs[kMod0], 0x80 | 10);
  EXPECT_EQ(chip.regs[kCar0], 0x80 | 30);
  EXPECT_EQ(chip.regs[kMod4], 0x80 | 30);
  EXPECT_EQ(chip.regs[kCar4], 0x80 | 30);

  // The player's own writes are attenuated too, and the sum stops at the quietest level.
  opl.write(kCar0, 50);
  EXPECT_EQ(chip.regs[kCar0], 63);
  // Switching channel 0 to additive brings its modulator under the fade at once.
  opl.write(0xC0, 0x0F);
  EXPECT_EQ(chip.regs[kMod0], 0x80 | 30);
  opl.SetAttenuation(0);
  EXPECT_EQ(chip.regs[kMod0], 0x80 | 10);
  EXPECT_EQ(chip.regs[kCar0], 50);
}

TEST(FadingOpl, RhythmModeFadesTheSingleOperatorsAndKeyOffSilencesAll) {
  RegisterFile chip;
  pc::FadingOpl opl(chip);
  opl.write(0xBD, 0x3F);      // rhythm mode, every drum keyed
  opl.write(0x51, 5);         // channel 7's first operator: the hi-hat
  opl.write(0xB3, 0x20 | 5);  // channel 3 keyed on
  opl.SetAttenuation(7);
  EXPECT_EQ(chip.regs[0x51], 12);
  opl.KeyOffAll();
  EXPECT_EQ(chip.regs[0xB3], 5);
  EXPECT_EQ(chip.regs[0xBD], 0x20);
}

}  // namespace
