#pragma once
// An OPL that can be turned down. It forwards every register write to the chip behind it and
// adds an attenuation to the total level of each operator that reaches the output: carriers,
// modulators of additive channels, and the single operators of the rhythm section. The
// player knows nothing of it, so a fade works on any tune.
#include <adplug/opl.h>

#include <array>
#include <cstdint>

namespace pc {

class FadingOpl : public Copl {
 public:
  // One step is one unit of total level, 0.75 dB; 63 steps reach the chip's quietest level.
  static constexpr int kMaxAttenuation = 63;

  explicit FadingOpl(Copl& chip) : chip_(chip) { currType = chip.gettype(); }

  void write(int reg, int val) override;
  void init() override;
  void update(short* buf, int samples) override { chip_.update(buf, samples); }

  // 0..kMaxAttenuation steps added to every sounding operator's total level from now on.
  void SetAttenuation(int steps);
  int Attenuation() const { return attenuation_; }
  // Key-off for all nine channels and the rhythm section.
  void KeyOffAll();

 private:
  // Operator slot (0..21, as in registers 0x20..0x35) reaches the output.
  bool Audible(int slot) const;
  void WriteLevel(int slot);
  void RewriteLevels();

  Copl& chip_;
  std::array<std::uint8_t, 256> regs_{};  // every register as the player last wrote it
  int attenuation_ = 0;
};

}  // namespace pc
